// What the menu keys make heard, in the real mix: the intro sound cut by Esc, the sound switch
// confirmed only when it comes on, the cursor and confirm sounds told apart, the music volume
// step applied to the song at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "audio_capture.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/sound_lib.h"
#include "persist/settings.h"
#include "screens/intro.h"
#include "shell/keys.h"
#include "state/run.h"
#include "temp_dir.h"

using vya::run;
using vya::settings;

namespace {

constexpr double SILENT = 0.002;
constexpr double HEARD = 0.02;

// A General MIDI file holding one organ chord: an organ does not decay, so any change of level
// while it sounds comes from the volume.
void write_organ_chord_midi(const std::string& path, double seconds) {
  constexpr int TICKS_PER_BEAT = 480;  // at the default 120 beats a minute: 960 ticks a second
  const unsigned ticks = static_cast<unsigned>(seconds * 2 * TICKS_PER_BEAT);
  const char chord[] = {48, 55, 60, 64};
  std::string track = {0, '\xC0', 19};  // church organ
  for (char note : chord) track += std::string{0, '\x90', note, 100};
  std::string delta;
  for (unsigned v = ticks; ; v >>= 7) {
    delta.insert(delta.begin(), static_cast<char>((v & 0x7F) | (delta.empty() ? 0 : 0x80)));
    if (v < 0x80) break;
  }
  track += delta + std::string{'\x80', chord[0], 0};
  for (int i = 1; i < 4; ++i) track += std::string{0, '\x80', chord[i], 0};
  track += std::string{0, '\xFF', 0x2F, 0};
  const auto be32 = [](size_t n) {
    return std::string{static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8),
                       static_cast<char>(n)};
  };
  std::ofstream out(path, std::ios::binary);
  out << "MThd" << be32(6) << std::string{0, 0, 0, 1, TICKS_PER_BEAT >> 8, static_cast<char>(TICKS_PER_BEAT & 0xFF)}
      << "MTrk" << be32(track.size()) << track;
}

class MenuSounds : public ::testing::Test {
 protected:
  TempDir dir;
  AudioCapture capture;

  void SetUp() override {
    reset_game_state();
    settings.sfx_on = 1;
    settings.music_on = 1;
    settings.sfx_volume = 9;
    settings.music_volume = 9;
    std::filesystem::create_directory(dir.file("sfx"));
    std::filesystem::create_directory(dir.file("mus"));
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
  }

  // Frees what the test loaded while the library is still open, then flushes the mix.
  std::vector<float> close_and_read() {
    reset_audio_state();
    FSOUND_Close();
    return capture.samples();
  }
};

TEST_F(MenuSounds, EscCutsTheIntroSound) {
  // The sound library tells files by their content, so a WAV stands in for the intro's MP3.
  write_test_wav(dir.file(INTRO_SOUND), 330, 4.0, 0.5);
  ScopedChdir in(dir.path());
  play_sound(INTRO_SOUND);
  let_audio_run(400);
  take_move({Action::BACK, true});
  let_audio_run(400);
  const std::vector<float> mix = close_and_read();
  const double end = mix.size() / double(AudioCapture::RATE);
  const std::vector<AudioCapture::Burst> heard = AudioCapture::bursts(mix, SILENT);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_GT(heard[0].level, HEARD);
  EXPECT_LT(heard[0].end_s - heard[0].start_s, 2.0) << "the 4 s intro sound is cut short";
  EXPECT_LT(heard[0].end_s, end) << "and the mix is silent after it";
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
}

TEST_F(MenuSounds, SoundSwitchedOffIsSilentAndSwitchedOnIsConfirmed) {
  write_test_wav(dir.file(CONFIRM_SOUND), 880, 0.3, 0.5);
  ScopedChdir in(dir.path());
  run.game_state = STATE_SETTINGS;
  run.settings_item = SETTINGS_SOUND;
  take_move({Action::CONFIRM, true});
  let_audio_run(400);
  take_move({Action::CONFIRM, true});
  let_audio_run(400);
  const std::vector<float> mix = close_and_read();
  const std::vector<AudioCapture::Burst> heard = AudioCapture::bursts(mix, SILENT);
  ASSERT_EQ(heard.size(), 1u) << "switching off is silent, switching on is heard";
  EXPECT_LT(heard[0].end_s - heard[0].start_s, 0.45) << "one confirm sound, not two";
  EXPECT_GT(heard[0].level, HEARD);
}

// The pitch of a stretch of the mix, from how often it crosses zero.
double pitch_hz(const std::vector<float>& mix, double from_s, double to_s) {
  const size_t from = static_cast<size_t>(from_s * AudioCapture::RATE);
  const size_t to = std::min(mix.size(), static_cast<size_t>(to_s * AudioCapture::RATE));
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) crossings += (mix[i - 1] < 0) != (mix[i] < 0);
  return crossings / 2.0 / (to_s - from_s);
}

// Two effects told apart by ear: the cursor sound, then the confirm sound, each its own file.
TEST_F(MenuSounds, CursorMoveAndConfirmAreHeardAsTheirOwnSounds) {
  write_test_wav(dir.file("sfx/sfx_gun_2.wav"), 440, 0.3, 0.5);
  write_test_wav(dir.file("sfx/sfx_gun_5.wav"), 1320, 0.3, 0.5);
  ScopedChdir in(dir.path());
  run.game_state = STATE_MAIN_MENU;
  take_move({Action::DOWN, true});
  let_audio_run(500);
  take_move({Action::CONFIRM, true});
  let_audio_run(500);
  const std::vector<float> mix = close_and_read();
  const std::vector<AudioCapture::Burst> heard = AudioCapture::bursts(mix, SILENT);
  ASSERT_EQ(heard.size(), 2u);
  // Inside each burst, clear of its fading edges.
  const auto middle_pitch = [&](const AudioCapture::Burst& b) { return pitch_hz(mix, b.start_s + 0.08, b.end_s - 0.08); };
  EXPECT_NEAR(middle_pitch(heard[0]), 440, 30) << "the cursor sound first";
  EXPECT_NEAR(middle_pitch(heard[1]), 1320, 60) << "then the confirm sound";
}

TEST_F(MenuSounds, MusicVolumeStepIsHeardInTheSongAtOnce) {
  write_organ_chord_midi(dir.file(MENU_SONG), 5.0);
  ScopedChdir in(dir.path());
  start_screen_music(MENU_SONG);
  let_audio_run(1000);
  run.game_state = STATE_SETTINGS;
  run.settings_item = SETTINGS_MUSIC_VOLUME;
  take_move({Action::CONFIRM, true});  // 9 wraps to 1
  let_audio_run(500);
  const std::vector<float> mix = close_and_read();
  const double end = mix.size() / double(AudioCapture::RATE);
  const double loud = AudioCapture::rms(mix, 0.6, 0.9);
  EXPECT_GT(loud, SILENT);
  EXPECT_LT(AudioCapture::rms(mix, end - 0.3, end), loud * 0.3);
}

}  // namespace
