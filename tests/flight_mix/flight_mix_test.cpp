// A whole flight as a player hears it: the recorded flight that wins both NAVs, played by the real
// vya-replay in its window at the game's pace, at the default volumes, with the mix captured by
// SDL's disk driver. Raiders explode beside gunfire and rock blasts over the stage song, yet no
// sample reaches full scale, the limiter that catches such moments seldom has work, and each of
// the three radio voices stands well over the music around it (the music is known: the stage song
// captured alone, found in the flight's mix). The flight's mix is left in the test output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "audio_capture.h"
#include "e2e.h"
#include "media/asset_names.h"
#include "mix_analysis.h"

namespace {

// 3517 frames of 40 ms, and the machine may be busy.
constexpr int PLAYBACK_TIMEOUT_MS = 600000;
constexpr double VOICE_MARGIN_DB = 3;
// The limiter's threshold (-1 dBFS), a little below it: the mix stands there at most in this share
// of its 50 ms windows.
constexpr float NEAR_LIMIT = 0.87f;
constexpr double WINDOW_S = 0.05;
constexpr double MOST_WINDOWS_NEAR_LIMIT = 0.03;
// Long enough to reach past the flight's end; the first stretch of it is looked for in the flight.
constexpr double SONG_S = 150;
constexpr double SONG_LOOKED_FOR_S = 20;

double share_of_windows_near_limit(const StereoMix& mix) {
  const size_t window = static_cast<size_t>(WINDOW_S * AudioCapture::RATE);
  size_t windows = 0, near = 0;
  for (size_t from = 0; from + window <= mix.frames(); from += window, ++windows) {
    for (size_t i = from; i < from + window; ++i) {
      if (std::fabs(mix.left[i]) >= NEAR_LIMIT || std::fabs(mix.right[i]) >= NEAR_LIMIT) {
        ++near;
        break;
      }
    }
  }
  return windows ? double(near) / double(windows) : 0;
}

std::vector<float> stretch(const std::vector<float>& s, double from_s, size_t frames) {
  const size_t from = std::min(s.size(), static_cast<size_t>(std::max(0.0, from_s) * AudioCapture::RATE));
  return {s.begin() + from, s.begin() + std::min(s.size(), from + frames)};
}

TEST(FlightMix, TheWonStageNeverClipsAndItsVoicesStandOverTheBattle) {
  XServer x;
  EngineFolder dir;
  ProgramRun run(x, dir.path(), std::string(VYA_DIST_DIR) + "/vya-replay",
                 {std::string(VYA_SOURCE_DIR) + "/tests/replays/nav2-won.vyr"},
                 {{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", dir.file("mix.raw")}});
  ASSERT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), 0) << run.stderr_text();
  std::filesystem::copy_file(dir.file("mix.raw"), test_output_dir() + "/flight-mix.raw",
                             std::filesystem::copy_options::overwrite_existing);
  const StereoMix mix = read_raw_mix(dir.file("mix.raw"));
  const double seconds = double(mix.frames()) / AudioCapture::RATE;
  ASSERT_GT(seconds, 130);

  EXPECT_EQ(full_scale_samples(mix), 0);
  EXPECT_LE(share_of_windows_near_limit(mix), MOST_WINDOWS_NEAR_LIMIT);
  const std::vector<float> song = middle(capture_song_alone(std::string(VYA_DIST_DIR) + "/" + STAGE_SONG, SONG_S));
  const SoundFit song_start = find_sound(mix, stretch(song, 0, SONG_LOOKED_FOR_S * AudioCapture::RATE), 0, 60);
  ASSERT_TRUE(song_start.found) << "the stage song is not heard";
  // In the order the flight speaks them: NAV 1 won, the raiders coming, the stage won.
  const char* const voices[] = {NAV_COMPLETED_SOUND, FIGHTERS_DETECTED_SOUND, STAGE_COMPLETED_SOUND};
  double after = 0;
  for (const char* voice : voices) {
    const std::vector<float> spoken = decode_sound(std::string(VYA_DIST_DIR) + "/" + voice);
    const SoundFit heard = find_sound(mix, spoken, after, seconds);
    ASSERT_TRUE(heard.found) << voice << " is not heard after " << after << " s";
    const SoundFit music = fit_sound_at(mix, stretch(song, heard.at_s - song_start.at_s, spoken.size()), heard.at_s);
    const double margin = to_db(heard.power / music.power);
    std::printf("%s at %.1f s: %.1f dB over the music, %.1f dB over all else\n", voice, heard.at_s, margin,
                to_db(heard.power / heard.rest_power));
    EXPECT_GE(margin, VOICE_MARGIN_DB) << voice;
    after = heard.at_s + 1;
  }
}

}  // namespace
