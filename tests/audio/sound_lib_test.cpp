/*
 * The tests drive the sound library through its FSOUND and FMUSIC calls and judge it by the mix it
 * produces, recorded by an AudioCapture and measured as levels, bursts and single tones. A test
 * starts a sound, lets real time pass, closes the library and only then reads the recording. The
 * capture has to exist before FSOUND_Init. Windows are counted from the start or back from the end
 * of the recording, so changing a wait means checking the windows that rely on it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "audio_capture.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/sound_lib.h"
#include "persist/settings.h"
#include "temp_dir.h"

using vya::settings;

namespace {

constexpr unsigned SAMPLE_MODE = FSOUND_HW2D | FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO;
constexpr double SILENT = 0.002;

// TempDir and AudioCapture are built as members, before SetUp opens the library. Tests that read
// the mix close the library themselves, so the FSOUND_Close in TearDown is often a second one and
// must stay harmless.
class SoundLib : public ::testing::Test {
 protected:
  TempDir dir;
  AudioCapture capture;

  void SetUp() override { ASSERT_TRUE(FSOUND_Init(44100, 32, 0)); }
  void TearDown() override { FSOUND_Close(); }

  // Writes a song of one held piano chord and starts it looping at volume 225.
  FMUSIC_MODULE* play_chord_song(double seconds) {
    // The volume is set before the song starts, so its first note already sounds at 225. Callers
    // check for null only after this returns, so a failed load sends null through the three calls
    // below. The caller frees the song.
    write_test_midi(dir.file("chord.mid"), seconds);
    FMUSIC_MODULE* song = FMUSIC_LoadSong(dir.file("chord.mid").c_str());
    FMUSIC_SetLooping(song, true);
    FMUSIC_SetMasterVolume(song, 225);
    FMUSIC_PlaySong(song);
    return song;
  }

  // Plays a sample file at a volume for a while and returns the level heard in the mix.
  static double level_of_sample(const AudioCapture& mix_file, const std::string& path, int volume, int ms) {
    FSOUND_SAMPLE* s = FSOUND_Sample_Load(FSOUND_UNMANAGED, path.c_str(), SAMPLE_MODE, 0, 0);
    // An ASSERT cannot be used in a function that returns a value, so a failed load is recorded
    // here and the run goes on.
    EXPECT_NE(s, nullptr) << path;
    FSOUND_PlaySound(FSOUND_FREE, s);
    FSOUND_SetSFXMasterVolume(volume);
    let_audio_run(ms);
    FSOUND_Close();
    FSOUND_Sample_Free(s);
    const std::vector<float> mix = mix_file.samples();
    // The average covers the whole recording, silence included: a 0.4 s tone in a 0.5 s run reads
    // about 0.89 of its own level. Compare only runs of equal length.
    return AudioCapture::rms(mix, 0, mix.size() / double(AudioCapture::RATE));
  }
};

TEST_F(SoundLib, AWavSampleIsHeardAndALowerVolumeIsQuieter) {
  write_test_wav(dir.file("tone.wav"), 440, 0.4, 0.5);
  const double loud = level_of_sample(capture, dir.file("tone.wav"), 225, 500);
  EXPECT_GT(loud, 0.02);

  // The helper has closed the library, so the second level needs a new capture and a new
  // FSOUND_Init, in that order.
  AudioCapture second;
  ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
  const double quiet = level_of_sample(second, dir.file("tone.wav"), 50, 500);
  EXPECT_GT(quiet, SILENT);
  // On a linear scale 50 of 225 is about 0.22, so the limit of one half leaves room for error.
  EXPECT_LT(quiet, loud * 0.5);
}

TEST_F(SoundLib, AnMp3SampleIsHeard) {
  EXPECT_GT(level_of_sample(capture, dist_dir() + "/" + EXPLOSION_SOUND, 225, 600), 0.01);
}

TEST_F(SoundLib, StoppingTheChannelSilencesTheSample) {
  write_test_wav(dir.file("long.wav"), 300, 3.0, 0.5);
  FSOUND_SAMPLE* s = FSOUND_Sample_Load(FSOUND_UNMANAGED, dir.file("long.wav").c_str(), SAMPLE_MODE, 0, 0);
  const int channel = FSOUND_PlaySound(FSOUND_FREE, s);
  FSOUND_SetSFXMasterVolume(225);
  EXPECT_EQ(FSOUND_GetCurrentSample(channel), s);
  let_audio_run(300);
  FSOUND_StopSound(channel);
  // The channel must be empty as soon as the stop returns, without waiting for the mix to advance.
  EXPECT_EQ(FSOUND_GetCurrentSample(channel), nullptr);
  let_audio_run(400);
  FSOUND_Close();
  FSOUND_Sample_Free(s);
  const std::vector<float> mix = capture.samples();
  EXPECT_GT(AudioCapture::rms(mix, 0.05, 0.25), 0.02);
  const double end = mix.size() / double(AudioCapture::RATE);
  // The tone lasts 3 s and is stopped after about 0.3 s, so only the stop can explain silence
  // here.
  EXPECT_LT(AudioCapture::rms(mix, end - 0.2, end), SILENT);
}

TEST_F(SoundLib, AMidiSongLoopsUntilFreedAndItsVolumeScales) {
  FMUSIC_MODULE* song = play_chord_song(0.5);
  ASSERT_NE(song, nullptr);
  let_audio_run(1300);  // past the end of the half-second song: it must have started over
  EXPECT_TRUE(FMUSIC_IsPlaying(song));
  FMUSIC_SetMasterVolume(song, 25);
  let_audio_run(500);
  FMUSIC_FreeSong(song);
  let_audio_run(400);
  FSOUND_Close();
  const std::vector<float> mix = capture.samples();
  const double end = mix.size() / double(AudioCapture::RATE);
  const double loud = AudioCapture::rms(mix, 0.9, 1.2);
  // The last 0.4 s follow the freeing and the 0.5 s before them play at volume 25, so this window
  // lies wholly in the quiet part.
  const double quiet = AudioCapture::rms(mix, end - 0.75, end - 0.5);
  EXPECT_GT(loud, SILENT) << "heard after the first pass";
  EXPECT_LT(quiet, loud * 0.5);
  EXPECT_LT(AudioCapture::rms(mix, end - 0.2, end), SILENT) << "silent once freed";
}

TEST_F(SoundLib, ANewSongReplacesTheOnePlaying) {
  write_test_midi(dir.file("a.mid"), 5);
  FMUSIC_MODULE* a = FMUSIC_LoadSong(dir.file("a.mid").c_str());
  // The same file loaded twice must give two separate songs. Five seconds is long enough that
  // neither ends by itself during the checks.
  FMUSIC_MODULE* b = FMUSIC_LoadSong(dir.file("a.mid").c_str());
  FMUSIC_PlaySong(a);
  FMUSIC_PlaySong(b);
  EXPECT_FALSE(FMUSIC_IsPlaying(a));
  EXPECT_TRUE(FMUSIC_IsPlaying(b));
  FMUSIC_FreeSong(a);
  EXPECT_TRUE(FMUSIC_IsPlaying(b)) << "freeing a song that no longer plays leaves the new one";
  FMUSIC_FreeSong(b);
}

// The chord is held right to the song's last tick, so any delay in starting over is a gap.
TEST_F(SoundLib, ALoopingSongStartsOverWithoutAGap) {
  FMUSIC_MODULE* song = play_chord_song(0.5);
  ASSERT_NE(song, nullptr);
  let_audio_run(2000);
  // Closing while the chord still sounds keeps a silent tail out of the recording, where it would
  // look like a gap.
  FSOUND_Close();
  FMUSIC_FreeSong(song);
  const std::vector<float> mix = capture.samples();
  const double end = mix.size() / double(AudioCapture::RATE);
  constexpr double WINDOW_S = 0.01, HEARD = 10 * SILENT;
  // If nothing is heard, onset runs to the end and the length check below fails.
  double onset = 0;
  while (onset < end && AudioCapture::rms(mix, onset, onset + WINDOW_S) <= HEARD) onset += WINDOW_S;
  ASSERT_GT(end - onset, 1.2) << "three passes or more";
  // Each 10 ms window holds over two periods of the 261.63 Hz root. The last 40 ms or so are left
  // out, where the recording breaks off.
  for (double t = onset; t + 5 * WINDOW_S < end; t += WINDOW_S) {
    ASSERT_GT(AudioCapture::rms(mix, t, t + WINDOW_S), HEARD) << "gap at " << t << " s";
  }
}

// Whatever sits where a song belongs, the song is refused at once, with one line that names it,
// however often it is asked for; nothing hangs, and the song the game played before falls silent.
TEST_F(SoundLib, AnUnplayableSongIsRefusedAndTheGameFallsSilent) {
  testing::internal::CaptureStderr();
  for (int round = 0; round < 2; ++round) {
    for (const std::string& kind : BAD_SONG_KINDS) {
      const std::string path = dir.file(kind + ".mid");
      if (round == 0) make_bad_song(path, kind);
      EXPECT_EQ(FMUSIC_LoadSong(path.c_str()), nullptr) << kind;
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  // Each file is asked for twice but may add one line only, so a refusal is reported the first
  // time and not repeated.
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), static_cast<long>(BAD_SONG_KINDS.size())) << said;
  for (const std::string& kind : BAD_SONG_KINDS) {
    EXPECT_NE(said.find("engine: song " + dir.file(kind + ".mid") + " not played: "), std::string::npos) << said;
  }
  write_test_midi(dir.file("good.mid"), 5.0);
  settings.music_on = 1;
  settings.music_volume = 9;
  play_music(dir.file("good.mid").c_str());
  let_audio_run(600);
  play_music(dir.file("truncated.mid").c_str());
  let_audio_run(600);
  FSOUND_Close();
  reset_audio_state();
  const std::vector<float> mix = capture.samples();
  const std::vector<AudioCapture::Burst> heard = AudioCapture::bursts(mix, SILENT);
  ASSERT_EQ(heard.size(), 1u) << "the good song, then nothing";
  const double end = mix.size() / double(AudioCapture::RATE);
  EXPECT_LT(AudioCapture::rms(mix, end - 0.2, end), SILENT);
}

// A 2.5 kHz effect over the piano chord: both are in the one mix at the same moment.
TEST_F(SoundLib, AnEffectAndASongAreHeardTogether) {
  constexpr double EFFECT_HZ = 2500, SONG_ROOT_HZ = 261.63;
  write_test_wav(dir.file("tone.wav"), EFFECT_HZ, 2.0, 0.3);
  FMUSIC_MODULE* song = play_chord_song(5.0);
  ASSERT_NE(song, nullptr);
  FSOUND_SAMPLE* effect = FSOUND_Sample_Load(FSOUND_UNMANAGED, dir.file("tone.wav").c_str(), SAMPLE_MODE, 0, 0);
  FSOUND_PlaySound(FSOUND_FREE, effect);
  FSOUND_SetSFXMasterVolume(225);
  let_audio_run(1200);
  FSOUND_Close();
  FMUSIC_FreeSong(song);
  FSOUND_Sample_Free(effect);
  const std::vector<float> mix = capture.samples();
  const std::vector<AudioCapture::Burst> heard = AudioCapture::bursts(mix, SILENT);
  ASSERT_FALSE(heard.empty());
  const double from = heard[0].start_s + 0.2, to = from + 0.4;
  EXPECT_GT(AudioCapture::tone(mix, from, to, EFFECT_HZ), 0.1) << "the effect";
  EXPECT_GT(AudioCapture::tone(mix, from, to, SONG_ROOT_HZ), 0.005) << "the song";
  // 1000 Hz is a control: a reading near zero shows that the tones above are told apart by
  // frequency, not by overall loudness.
  EXPECT_LT(AudioCapture::tone(mix, from, to, 1000), 0.002) << "and nothing else";
}

// The game runs on silently; one line says which device could not be opened and why.
TEST(SoundLibWithoutDevice, EveryCallDoesNothingAndNothingFails) {
  // The fixture is not used because its SetUp requires a device that opens. The driver name must
  // be set before the first FSOUND_Init.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(FSOUND_Init(44100, 32, 0));
  EXPECT_FALSE(FSOUND_Init(44100, 32, 0));
  // Two failed attempts, one message: the exact match also fails if the second attempt repeats it.
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "engine: sound device default output not opened: Audio target 'no-such-driver' not available\n");
  TempDir dir;
  write_test_wav(dir.file("tone.wav"), 440, 0.1, 0.5);
  FSOUND_SAMPLE* s = FSOUND_Sample_Load(FSOUND_UNMANAGED, dir.file("tone.wav").c_str(), SAMPLE_MODE, 0, 0);
  // The WAV file is valid, so the null comes from the missing device. The calls below must then
  // accept null, and a channel that was never started.
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(FSOUND_PlaySound(FSOUND_FREE, s), -1);
  FSOUND_SetSFXMasterVolume(100);
  FSOUND_StopSound(3);
  FSOUND_Sample_Free(s);
  FMUSIC_MODULE* song = FMUSIC_LoadSong("missing.mid");
  EXPECT_EQ(song, nullptr);
  FMUSIC_SetMasterVolume(song, 100);
  FMUSIC_PlaySong(song);
  FMUSIC_FreeSong(song);
  FSOUND_Close();
}

}  // namespace
