// Effects and music as the game plays them, heard in the real mix: the ring of eight slots,
// the sound and music switches and the volume steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "audio_capture.h"
#include "media/audio.h"
#include "media/sound_lib.h"
#include "persist/settings.h"
#include "temp_dir.h"

using vya::settings;

namespace {

constexpr double SILENT = 0.002;
constexpr double HEARD = 0.02;

// A piano note of note_s seconds, then rest until the song ends at song_s (and loops).
void write_note_then_rest(const std::string& path, double note_s, double song_s) {
  constexpr int TICKS_PER_SECOND = 192;  // 96 per beat at the default 120 beats a minute
  const auto varlen = [](std::string& s, unsigned v) {
    std::string bytes(1, static_cast<char>(v & 0x7F));
    while (v >>= 7) bytes.insert(bytes.begin(), static_cast<char>((v & 0x7F) | 0x80));
    s += bytes;
  };
  const auto be32 = [](std::string& s, unsigned v) {
    for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xFF);
  };
  std::string track("\x00\xC0\x00\x00\x90\x3C\x64", 7);
  varlen(track, static_cast<unsigned>(note_s * TICKS_PER_SECOND));
  track += std::string("\x80\x3C\x40", 3);
  varlen(track, static_cast<unsigned>((song_s - note_s) * TICKS_PER_SECOND));
  track += std::string("\xFF\x2F\x00", 3);
  std::string file = "MThd";
  be32(file, 6);
  file += std::string("\x00\x00\x00\x01\x00\x60", 6);
  file += "MTrk";
  be32(file, static_cast<unsigned>(track.size()));
  file += track;
  std::ofstream(path, std::ios::binary) << file;
}

class SoundRing : public ::testing::Test {
 protected:
  TempDir dir;
  std::unique_ptr<AudioCapture> capture;
  std::vector<float> mix;

  void SetUp() override {
    reset_audio_state();
    settings.sfx_on = 1;
    settings.music_on = 1;
    settings.sfx_volume = 9;
    settings.music_volume = 9;
    write_test_wav(dir.file("tone.wav"), 440, 3.0, 0.5);
    write_test_wav(dir.file("short.wav"), 440, 0.25, 0.5);
    write_test_wav(dir.file("blip.wav"), 440, 0.05, 0.0);
  }
  void TearDown() override { stop_mix(); }

  void start_mix() {
    capture = std::make_unique<AudioCapture>();
    ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
  }
  // Frees what the game holds, closes the library and reads the whole mix.
  void stop_mix() {
    if (!capture) return;
    reset_audio_state();
    FSOUND_Close();
    mix = capture->samples();
    capture.reset();
  }
  double level(double from_s, double to_s) const { return AudioCapture::rms(mix, from_s, to_s); }
  double end_s() const { return mix.size() / double(AudioCapture::RATE); }
  std::string file(const char* name) const { return dir.file(name); }

  using Burst = AudioCapture::Burst;
  std::vector<Burst> bursts(double threshold) const { return AudioCapture::bursts(mix, threshold); }
};

TEST_F(SoundRing, TheNinthEffectCutsTheFirst) {
  struct Case {
    int effects;
    bool first_still_heard;
  };
  for (const Case c : {Case{8, true}, Case{9, false}}) {
    SCOPED_TRACE(c.effects);
    reset_audio_state();
    start_mix();
    play_sound(file("tone.wav").c_str());
    for (int i = 1; i < c.effects; i++) play_sound(file("blip.wav").c_str());
    EXPECT_EQ(sfx_next, c.effects % 8);
    let_audio_run(500);
    stop_mix();
    if (c.first_still_heard) {
      EXPECT_GT(level(end_s() - 0.25, end_s()), HEARD);
    } else {
      EXPECT_LT(level(end_s() - 0.25, end_s()), SILENT);
    }
  }
}

// Slot 0's short sound ends and its channel goes to slot 1's long one: releasing slot 0
// (as the end of the intro does) must not silence slot 1; releasing slot 1 does.
TEST_F(SoundRing, ReleasingASlotStopsOnlyItsOwnSound) {
  start_mix();
  play_sound(file("blip.wav").c_str());
  let_audio_run(200);
  play_sound(file("tone.wav").c_str());
  release_sound_slot(0);
  let_audio_run(600);
  release_sound_slot(1);
  let_audio_run(800);
  stop_mix();
  const std::vector<Burst> heard = bursts(HEARD);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_GT(heard[0].end_s - heard[0].start_s, 0.3) << "slot 1 played on after slot 0 was released";
  EXPECT_LT(level(end_s() - 0.2, end_s()), SILENT) << "and stopped with its own release";
}

TEST_F(SoundRing, EffectsPlayOnlyWhenSoundIsExactlyOn) {
  struct Case {
    int setting;
    bool heard;
  };
  for (const Case c : {Case{1, true}, Case{0, false}, Case{2, false}}) {
    SCOPED_TRACE(c.setting);
    reset_audio_state();
    settings.sfx_on = c.setting;
    start_mix();
    play_sound(file("short.wav").c_str());
    EXPECT_EQ(sfx_next, c.heard ? 1 : 0);
    let_audio_run(400);
    stop_mix();
    if (c.heard) {
      EXPECT_GT(level(0, end_s()), HEARD);
    } else {
      EXPECT_LT(level(0, end_s()), SILENT);
    }
  }
}

// The song is a note and then a long rest: a song resumed where it stopped would stay silent,
// one started anew sounds its note again.
TEST_F(SoundRing, MusicSwitchedOnStartsTheScreenSongFromItsBeginning) {
  const std::string song = file("song.mid");
  write_note_then_rest(song.c_str(), 0.4, 4.0);
  settings.music_on = 0;
  start_mix();
  start_screen_music(song.c_str());
  EXPECT_STREQ(music_path, song.c_str());
  EXPECT_EQ(music_started, 1);
  let_audio_run(300);
  switch_music_on();
  let_audio_run(1500);
  switch_music_off();
  EXPECT_EQ(settings.music_on, 0);
  switch_music_on();
  let_audio_run(600);
  stop_mix();
  const std::vector<Burst> notes = bursts(HEARD);
  ASSERT_EQ(notes.size(), 2u) << "the note, then the note again";
  EXPECT_GE(notes[0].start_s, 0.2) << "recorded while off, not played";
  EXPECT_LT(level(notes[0].end_s + 0.3, notes[1].start_s - 0.05), SILENT) << "resting between";
}

TEST_F(SoundRing, VolumeStepsChangeTheLevelHeard) {
  start_mix();
  play_sound(file("short.wav").c_str());
  let_audio_run(500);
  settings.sfx_volume = 3;
  play_sound(file("short.wav").c_str());
  let_audio_run(500);
  stop_mix();
  const std::vector<Burst> effects = bursts(SILENT);
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_NEAR(effects[1].level / effects[0].level, 75.0 / 225.0, 0.1);

  const std::string song = file("chord.mid");
  write_test_midi(song, 5.0);
  settings.music_volume = 1;
  start_mix();
  play_music(song.c_str());
  let_audio_run(600);
  settings.music_volume = 9;
  apply_music_volume();
  let_audio_run(800);
  stop_mix();
  const std::vector<Burst> music = bursts(SILENT);
  ASSERT_FALSE(music.empty());
  const double onset = music[0].start_s;
  const double at_start = level(onset, onset + 0.3);
  double loudest_later = 0;
  for (double t = onset + 0.3; t + 0.1 <= end_s(); t += 0.1) loudest_later = std::max(loudest_later, level(t, t + 0.1));
  EXPECT_GT(loudest_later, 3 * at_start);
}

}  // namespace
