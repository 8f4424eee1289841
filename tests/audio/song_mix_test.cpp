// The game's songs as the mix plays them, each captured from its start through its whole length
// (as its file gives it): they keep what they are in mono (a laptop's, a phone's or one
// speaker's), with the channels agreeing over the whole song and over every few seconds of it,
// and they sit at about one loudness, so no song is much louder or fainter than the next at the
// same volume.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "audio_capture.h"
#include "media/asset_names.h"
#include "mix_analysis.h"
#include "song_file.h"
#include "temp_dir.h"

namespace {

constexpr double WINDOW_S = 3;
constexpr double LOUDNESS_SPREAD_DB = 2;
constexpr double UNDER_THE_LIMITER_DBFS = -1;

StereoMix capture_song(const char* song) {
  const std::string path = dist_dir() + "/" + song;
  SongFile file;
  EXPECT_TRUE(read_song_file(path, file));
  const double seconds = song_seconds(file);
  const StereoMix played = capture_song_alone(path, seconds);
  EXPECT_NEAR(double(played.frames()) / AudioCapture::RATE, seconds, 0.01) << song;
  return played;
}

// At the default volume a song alone stays under the limiter's threshold (-1 dBFS).
TEST(SongMix, EverySongHoldsInMonoAndTheSongsShareOneLoudness) {
  const char* const songs[] = {MENU_SONG, STAGE_SONG, CREDITS_SONG};
  // Loudness as the root mean square, and as the ear weighs it.
  double quietest[2] = {0, 0}, loudest[2] = {-200, -200};
  for (const char* song : songs) {
    const StereoMix mix = capture_song(song);
    const double whole = channel_correlation(mix), lowest = lowest_window_correlation(mix, WINDOW_S);
    const double loudness[2] = {rms_db(mix), loudness_lufs(mix)};
    std::printf("%s: %.1f s, channel correlation %.2f, lowest over %.0f s %.2f, %.1f dB RMS, %.1f LUFS, peak %.1f dBFS\n",
                song, double(mix.frames()) / AudioCapture::RATE, whole, WINDOW_S, lowest, loudness[0], loudness[1],
                peak_db(mix));
    EXPECT_GT(whole, 0) << song;
    EXPECT_GT(lowest, 0) << song;
    EXPECT_LT(peak_db(mix), UNDER_THE_LIMITER_DBFS) << song;
    for (int kind = 0; kind < 2; ++kind) {
      quietest[kind] = std::min(quietest[kind], loudness[kind]);
      loudest[kind] = std::max(loudest[kind], loudness[kind]);
    }
  }
  EXPECT_LE(loudest[0] - quietest[0], LOUDNESS_SPREAD_DB) << "root mean square";
  EXPECT_LE(loudest[1] - quietest[1], LOUDNESS_SPREAD_DB) << "K-weighted";
}

}  // namespace
