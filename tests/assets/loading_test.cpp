// The assets through the game's own code: every picture loads with the TGA loader into a
// texture of its size and kind, every effect and song loads through the sound layer and
// is heard in the captured mix.
#include "asset_files.h"
#include "audio_capture.h"
#include "gl_fixture.h"
#include "media/asset_names.h"
#include "media/sound_lib.h"
#include "media/tga.h"

#include <GL/gl.h>

#include <string>

namespace {

class AssetTextures : public GlTest {};

TEST_F(AssetTextures, EveryPictureLoadsWithTheGamesLoader) {
  constexpr unsigned TEX = 11;
  // One texture name serves every picture in turn, so a failed load must end the test: the size
  // read back could otherwise be that of the picture before.
  for (const PictureFile& f : PICTURE_FILES) {
    std::string path = dist_path(f.path);
    ASSERT_EQ(load_tga_texture(path.c_str(), TEX), TGA_LOADED) << f.path;
    GLint w = 0, h = 0, format = 0;
    glBindTexture(GL_TEXTURE_2D, TEX);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(w, f.width) << f.path;
    EXPECT_EQ(h, f.height) << f.path;
    // The table records no kind, so either format passes for any picture.
    EXPECT_TRUE(format == GL_RGBA || format == GL_ALPHA) << f.path << " format " << format;
  }
}

// One sound file played alone through the sound layer, its level measured in the mix.
struct Heard {
  const char* path;
  int is_song;
  // Should be close to the sound's own length, since silence counts in the level: a sound filling
  // a quarter of the recording has half the RMS it would have alone.
  double listen_s;
};

class AssetSoundsHeard : public ::testing::TestWithParam<Heard> {};

TEST_P(AssetSoundsHeard, LoadsAndIsHeard) {
  const Heard& h = GetParam();
  // The capture exists before FSOUND_Init and is read after FSOUND_Close, so it spans the sound
  // layer's whole run.
  AudioCapture capture;
  ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
  std::string path = dist_path(h.path);
  FSOUND_SAMPLE* sample = nullptr;
  FMUSIC_MODULE* song = nullptr;
  if (h.is_song) {
    song = FMUSIC_LoadSong(path.c_str());
    ASSERT_NE(song, nullptr) << h.path;
    FMUSIC_SetLooping(song, true);
    FMUSIC_SetMasterVolume(song, 225);
    FMUSIC_PlaySong(song);
  } else {
    sample = FSOUND_Sample_Load(FSOUND_UNMANAGED, path.c_str(), FSOUND_HW2D | FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO,
                                0, 0);
    ASSERT_NE(sample, nullptr) << h.path;
    FSOUND_PlaySound(FSOUND_FREE, sample);
    FSOUND_SetSFXMasterVolume(225);
  }
  let_audio_run(int(h.listen_s * 1000));
  if (song) FMUSIC_FreeSong(song);
  FSOUND_Close();
  // Loaded as FSOUND_UNMANAGED, the sample is this test's to free, here after the close; the song
  // goes before it.
  if (sample) FSOUND_Sample_Free(sample);
  const std::vector<float> mix = capture.samples();
  // Sample count over rate gives the recording's end in seconds, so the whole mix is measured.
  double level = AudioCapture::rms(mix, 0, mix.size() / double(AudioCapture::RATE));
  RecordProperty("rms", std::to_string(level));
  EXPECT_GT(level, 0.005) << h.path << " is not heard";
  EXPECT_LT(AudioCapture::peak(mix, 0, mix.size() / double(AudioCapture::RATE)), 1.0) << h.path << " clips";
}

// These rows are written out by hand, not taken from the tables in asset_files.cpp: a sound added
// there needs a row here to be heard. The 1 marks a song and picks the FMUSIC calls.
INSTANTIATE_TEST_SUITE_P(
    Files, AssetSoundsHeard,
    ::testing::Values(Heard{LASER_SOUND, 0, 0.4}, Heard{CONFIRM_SOUND, 0, 0.4},
                      Heard{ION_SOUND, 0, 0.4}, Heard{NEUTRON_SOUND, 0, 0.5},
                      Heard{LASER_ION_SOUND, 0, 0.5}, Heard{LASER_NEUTRON_SOUND, 0, 0.5},
                      Heard{SHIELD_HIT_SOUND, 0, 0.5}, Heard{HULL_HIT_SOUND, 0, 0.5},
                      Heard{EXPLOSION_SOUND, 0, 1.2}, Heard{FIGHTERS_DETECTED_SOUND, 0, 1.6},
                      Heard{NAV_COMPLETED_SOUND, 0, 1.5}, Heard{STAGE_COMPLETED_SOUND, 0, 1.5},
                      Heard{INTRO_SOUND, 0, 3.0}, Heard{MENU_SONG, 1, 3.0},
                      Heard{STAGE_SONG, 1, 3.0}, Heard{CREDITS_SONG, 1, 3.0}),
    [](const ::testing::TestParamInfo<Heard>& info) {
      std::string name = info.param.path;
      // Without a slash, rfind gives npos, and npos + 1 wraps to 0, which keeps the whole name.
      name = name.substr(name.rfind('/') + 1);
      // Test names may hold only letters, digits and underscores, so a.wav becomes a_wav. They
      // must also be unique, so two files may not share a base name.
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

}  // namespace
