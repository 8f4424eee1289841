// The game's songs as the mix plays them, each captured from its start through its whole length:
// they keep what they are in mono (a laptop's, a phone's or one speaker's), with the channels
// agreeing over the whole song and over every few seconds of it, and they sit at about one
// loudness, so no song is much louder or fainter than the next at the same volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "audio_capture.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/sound_lib.h"
#include "mix_analysis.h"
#include "persist/settings.h"
#include "temp_dir.h"

using vya::settings;

namespace {

// Longer than any of the songs (each 60-120 s), so the whole song is measured.
constexpr double MEASURED_S = 121;
constexpr double WINDOW_S = 3;
constexpr double LOUDNESS_SPREAD_DB = 2;

StereoMix capture_song(const char* song) {
  AudioCapture capture(AudioCapture::FAST);
  reset_audio_state();
  EXPECT_TRUE(FSOUND_Init(44100, 32, 0));
  settings.music_on = 1;
  settings.music_volume = DEFAULT_MUSIC_VOLUME;
  play_music((dist_dir() + "/" + song).c_str());
  let_audio_run(static_cast<int>(MEASURED_S * 1000) + 2000);
  reset_audio_state();
  FSOUND_Close();
  const StereoMix mix = read_raw_mix(capture.path());
  const double start = double(first_sound(mix)) / AudioCapture::RATE;
  return mix.part(start, start + MEASURED_S);
}

TEST(SongMix, EverySongHoldsInMonoAndTheSongsShareOneLoudness) {
  const char* const songs[] = {MENU_SONG, STAGE_SONG, CREDITS_SONG};
  double quietest = 0, loudest = -200;
  for (const char* song : songs) {
    const StereoMix mix = capture_song(song);
    ASSERT_GE(mix.frames(), static_cast<size_t>((MEASURED_S - 1) * AudioCapture::RATE)) << song;
    const double whole = channel_correlation(mix), lowest = lowest_window_correlation(mix, WINDOW_S);
    const double loudness = rms_db(mix);
    std::printf("%s: channel correlation %.2f, lowest over %.0f s %.2f, %.1f dB RMS\n", song, whole, WINDOW_S, lowest,
                loudness);
    EXPECT_GT(whole, 0) << song;
    EXPECT_GT(lowest, 0) << song;
    EXPECT_EQ(full_scale_samples(mix), 0) << song;
    quietest = std::min(quietest, loudness);
    loudest = std::max(loudest, loudness);
  }
  EXPECT_LE(loudest - quietest, LOUDNESS_SPREAD_DB);
}

}  // namespace
