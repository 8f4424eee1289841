// Pictures loaded from TGA files as the screens draw them, and the texture sets of the screens.
#include <GL/gl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "gl_fixture.h"
#include "media/texture_sets.h"
#include "media/tga.h"
#include "shell/game_state.h"
#include "temp_dir.h"
#include "tga_writer.h"

namespace {

constexpr unsigned TEX_UNDER_TEST = 11;

void textured_quad(double l, double b, double r, double t) {
  glEnable(GL_TEXTURE_2D);
  fixture_quad(l, r, b, t);
  glDisable(GL_TEXTURE_2D);
}

void expect_near(const Rgb& actual, const Rgb& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 2) << what << " " << actual;
  EXPECT_NEAR(actual.g, expected.g, 2) << what << " " << actual;
  EXPECT_NEAR(actual.b, expected.b, 2) << what << " " << actual;
}

// The first texel of a texture name, as GL holds it.
Rgb first_texel(unsigned id) {
  glBindTexture(GL_TEXTURE_2D, id);
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  if (width == 0 || height == 0) return {-1, -1, -1};
  std::vector<unsigned char> texels(static_cast<size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  return {texels[0], texels[1], texels[2]};
}

class Textures : public GlTest {
 protected:
  TempDir dir;
  ScopedChdir in_dir{dir.path()};
};

// Quadrants of a 2x2 picture: B,G,R(,A) in the file, bottom row first.
TEST_F(Textures, TrueColourPicturesDrawInTheirColoursTheRightWayUp) {
  const Bytes bgra = {0, 0, 255, 255, 0, 255, 0, 255,       // bottom: red, green
                      255, 0, 0, 255, 255, 255, 255, 255};  // top: blue, white
  const Bytes bgr = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
  write_tga(dir.file("rgba.tga"), {.depth = 32}, bgra);
  write_tga(dir.file("rgb.tga"), {.depth = 24}, bgr);
  for (const char* file : {"./rgba.tga", "./rgb.tga"}) {
    begin_frame();
    ASSERT_EQ(load_tga_texture(file, TEX_UNDER_TEST), TGA_LOADED) << file;
    glColor3f(1, 1, 1);
    textured_quad(0, 0, 1, 1);
    expect_near(pixel_at(0.25, 0.25), {255, 0, 0}, file);
    expect_near(pixel_at(0.75, 0.25), {0, 255, 0}, file);
    expect_near(pixel_at(0.25, 0.75), {0, 0, 255}, file);
    expect_near(pixel_at(0.75, 0.75), {255, 255, 255}, file);
  }
}

TEST_F(Textures, AlphaPictureTakesItsColourFromTheCurrentColour) {
  // Left column opaque, right column transparent.
  write_tga(dir.file("alpha.tga"), {.type = 3, .depth = 8}, {255, 0, 255, 0});
  ASSERT_EQ(load_tga_texture("./alpha.tga", TEX_UNDER_TEST), TGA_LOADED);
  glColor3f(0.2f, 0.6f, 1.0f);
  textured_quad(0, 0, 1, 1);
  expect_near(pixel_at(0.25, 0.5), {51, 153, 255}, "opaque texel");
  EXPECT_EQ(pixel_at(0.75, 0.5), (Rgb{0, 0, 0}));
}

TEST_F(Textures, ReloadingANameReplacesItsPictureAndAFailedLoadKeepsIt) {
  write_solid_tga(dir.file("red.tga"), 4, 4, 32, 255, 0, 0);
  write_solid_tga(dir.file("blue.tga"), 8, 2, 24, 0, 0, 255);
  write_tga(dir.file("short.tga"), {.width = 8, .height = 8}, Bytes(10, 0x7F));
  ASSERT_EQ(load_tga_texture("./red.tga", TEX_UNDER_TEST), TGA_LOADED);
  ASSERT_EQ(load_tga_texture("./blue.tga", TEX_UNDER_TEST), TGA_LOADED);
  EXPECT_EQ(load_tga_texture("./short.tga", TEX_UNDER_TEST), TGA_ERR_READ);
  EXPECT_EQ(load_tga_texture("./missing.tga", TEX_UNDER_TEST), TGA_ERR_OPEN);

  GLint width = 0, format = 0;
  glBindTexture(GL_TEXTURE_2D, TEX_UNDER_TEST);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  EXPECT_EQ(width, 8);
  EXPECT_EQ(format, GL_RGB);
  glColor3f(1, 1, 1);
  textured_quad(0, 0, 1, 1);
  expect_near(pixel_at(0.5, 0.5), {0, 0, 255}, "replaced picture");
}

TEST_F(Textures, ReadOnlyPictureLoads) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write to any file, so the open mode cannot show";
  write_solid_tga(dir.file("locked.tga"), 2, 2, 32, 10, 20, 30);
  chmod(dir.file("locked.tga").c_str(), 0444);
  EXPECT_EQ(load_tga_texture("./locked.tga", TEX_UNDER_TEST), TGA_LOADED);
}

// Every picture of the given sets written into ./tex/, each in a colour of its own.
class TextureSets : public Textures {
 protected:
  std::map<std::string, Rgb> colour_of;

  void write_sets(std::initializer_list<int> states) {
    mkdir(dir.file("tex").c_str(), 0755);
    for (int state : states) {
      for (const TextureFile& file : texture_set_files(state)) {
        if (colour_of.count(file.path)) continue;
        const int n = static_cast<int>(colour_of.size()) + 1;
        const Rgb colour{n * 4 % 256, 255 - n * 3 % 256, n * 37 % 256};
        colour_of[file.path] = colour;
        write_solid_tga(dir.file(file.path), 2, 2, 32, colour.r, colour.g, colour.b);
      }
    }
  }
  // Each name of the set holds the picture of its file.
  void expect_set_loaded(int state) {
    for (const TextureFile& file : texture_set_files(state)) {
      EXPECT_EQ(first_texel(file.id), colour_of[file.path]) << "id " << file.id << " " << file.path;
    }
  }
};

TEST_F(TextureSets, EveryScreenLoadsItsPicturesUnderTheirNames) {
  const int states[] = {STATE_INTRO,      STATE_MAIN_MENU,  STATE_SETTINGS, STATE_STAGE_SELECT,
                        STATE_HIGHSCORES, STATE_CREDITS,    STATE_SHIP_SELECT, STATE_NAV1, STATE_NAV2};
  write_sets({STATE_INTRO, STATE_MAIN_MENU, STATE_SETTINGS, STATE_STAGE_SELECT, STATE_HIGHSCORES,
              STATE_CREDITS, STATE_SHIP_SELECT, STATE_NAV1, STATE_NAV2});
  for (int state : states) {
    SCOPED_TRACE(state);
    EXPECT_FALSE(texture_set_files(state).empty());
    load_texture_set(state);
    expect_set_loaded(state);
  }
}

TEST_F(TextureSets, SecondNavKeepsTheStageBannerAndRocksOfTheFirst) {
  write_sets({STATE_NAV1, STATE_NAV2});
  load_texture_set(STATE_NAV1);
  load_texture_set(STATE_NAV2);
  expect_set_loaded(STATE_NAV2);
  EXPECT_EQ(first_texel(5), colour_of[ROCK_LARGE_PICTURE]);
  EXPECT_EQ(first_texel(6), colour_of[ROCK_MEDIUM_PICTURE]);
  EXPECT_EQ(first_texel(TEX_STAGE_BANNER), colour_of[STAGE1_PICTURE]);
}

TEST_F(TextureSets, QuitPromptAndUnknownStatesLoadNothing) {
  write_sets({STATE_NAV1, STATE_MAIN_MENU});
  load_texture_set(STATE_NAV1);
  for (int state : {static_cast<int>(STATE_QUIT_PROMPT), 4, 98, 104, -2}) {
    EXPECT_TRUE(texture_set_files(state).empty()) << state;
    load_texture_set(state);
  }
  expect_set_loaded(STATE_NAV1);
}

TEST_F(TextureSets, MissingPictureLeavesTheNameItsEarlierImage) {
  write_sets({STATE_INTRO, STATE_MAIN_MENU});
  std::remove(dir.file(POINTER_PICTURE).c_str());
  load_texture_set(STATE_INTRO);
  load_texture_set(STATE_MAIN_MENU);
  EXPECT_EQ(first_texel(1), colour_of[OPENGL_LOGO_PICTURE]);
  EXPECT_EQ(first_texel(0), colour_of[TITLE_LOGO_PICTURE]);
  EXPECT_EQ(first_texel(7), colour_of[MAIN_MENU_ENTRY_PICTURES[5]]);
}

}  // namespace
