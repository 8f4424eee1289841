// Pictures loaded from TGA files as the screens draw them, and the texture sets of the screens.
#include <GL/gl.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "media/draw_list.h"
#include "media/texture_sets.h"
#include "media/tga.h"
#include "shell/screen_table.h"
#include "state/run.h"
#include "temp_dir.h"
#include "tga_writer.h"

namespace {

constexpr unsigned TEX_UNDER_TEST = 11;

// Allows 2 steps of 255 a channel for rounding on the way through texture and colour.
void expect_near(const Rgb& actual, const Rgb& expected, const char* what) {
  EXPECT_NEAR(actual.r, expected.r, 2) << what << " " << actual;
  EXPECT_NEAR(actual.g, expected.g, 2) << what << " " << actual;
  EXPECT_NEAR(actual.b, expected.b, 2) << what << " " << actual;
}

class Textures : public GlTest {
 protected:
  // Must be declared before in_dir, which is built from its path. Members are destroyed in reverse
  // order, so in_dir goes first and the directory itself last.
  TempDir dir;
  ScopedChdir in_dir{dir.path()};

  // The picture under test over the whole screen, modulated by the colour.
  void draw_picture_under_test(Colour colour) {
    add_picture(list, {DrawObject::SCREEN_PICTURE}, TEX_UNDER_TEST, colour, {0, 0, 1, 1});
    draw();
  }
};

// Quadrants of a 2x2 picture: B,G,R(,A) in the file, bottom row first.
TEST_F(Textures, TrueColourPicturesDrawInTheirColoursTheRightWayUp) {
  const Bytes bgra = {0, 0, 255, 255, 0, 255, 0, 255,       // bottom: red, green
                      255, 0, 0, 255, 255, 255, 255, 255};  // top: blue, white
  // A row is 2 * 3 = 6 bytes with no padding. An upload that expected rows padded to 4 bytes, as
  // OpenGL does by default, would take the top row from the wrong place.
  const Bytes bgr = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
  write_tga(dir.file("rgba.tga"), {.depth = 32}, bgra);
  write_tga(dir.file("rgb.tga"), {.depth = 24}, bgr);
  for (const char* file : {"./rgba.tga", "./rgb.tga"}) {
    begin_frame();
    ASSERT_EQ(load_tga_texture(file, TEX_UNDER_TEST), TGA_LOADED) << file;
    draw_picture_under_test(WHITE);
    // The points are the middles of the quadrants, and y counts upwards, so 0.25 is the file's
    // first row.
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
  draw_picture_under_test({0.2f, 0.6f, 1.0f});
  expect_near(pixel_at(0.25, 0.5), {51, 153, 255}, "opaque texel");
  EXPECT_EQ(pixel_at(0.75, 0.5), (Rgb{0, 0, 0}));
}

TEST_F(Textures, ReloadingANameReplacesItsPictureAndAFailedLoadKeepsIt) {
  write_solid_tga(dir.file("red.tga"), 4, 4, 32, 255, 0, 0);
  // Differs from the red picture in size, depth and colour, so anything kept from the first load
  // would show.
  write_solid_tga(dir.file("blue.tga"), 8, 2, 24, 0, 0, 255);
  // An 8x8 picture needs at least 64 bytes even at 8 bits a pixel; the 10 given run out during the
  // read.
  write_tga(dir.file("short.tga"), {.width = 8, .height = 8}, Bytes(10, 0x7F));
  ASSERT_EQ(load_tga_texture("./red.tga", TEX_UNDER_TEST), TGA_LOADED);
  ASSERT_EQ(load_tga_texture("./blue.tga", TEX_UNDER_TEST), TGA_LOADED);
  EXPECT_EQ(load_tga_texture("./short.tga", TEX_UNDER_TEST), TGA_ERR_READ);
  EXPECT_EQ(load_tga_texture("./missing.tga", TEX_UNDER_TEST), TGA_ERR_OPEN);

  GLint width = 0, format = 0;
  glBindTexture(GL_TEXTURE_2D, TEX_UNDER_TEST);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
  // Width 8 and GL_RGB are the blue picture's. They are read after both failed loads, so those
  // changed neither size nor format.
  EXPECT_EQ(width, 8);
  EXPECT_EQ(format, GL_RGB);
  draw_picture_under_test(WHITE);
  expect_near(pixel_at(0.5, 0.5), {0, 0, 255}, "replaced picture");
}

// A file nobody may open for writing, root included: read-only mode bits, and for root, who
// writes past those, the immutable attribute as well.
class WriteProtectedFile {
 public:
  // Failures are not reported here; refuses_writing tells whether the protection took hold.
  // immutable_ records whether the attribute was really set, so the destructor clears just what
  // was added.
  explicit WriteProtectedFile(const std::string& path) : path_(path) {
    chmod(path.c_str(), 0444);
    if (geteuid() == 0) immutable_ = set_immutable(true);
  }
  ~WriteProtectedFile() {
    // An immutable file cannot be deleted, even by root, so the attribute has to go before the
    // temporary directory is cleared away.
    if (immutable_) set_immutable(false);
  }
  bool refuses_writing() const {
    // The mode "r+b" asks for write access without emptying or creating the file, so the picture
    // stays whole for the load that follows.
    FILE* file = std::fopen(path_.c_str(), "r+b");
    if (file) std::fclose(file);
    return file == nullptr;
  }

 private:
  std::string path_;
  bool immutable_ = false;
  // Reads the file's attributes, changes the one bit and writes them back, so the others are kept.
  // Returns false if any step fails, for example on a file system without such attributes; the set
  // call is skipped unless the read worked.
  bool set_immutable(bool on) const {
    const int fd = open(path_.c_str(), O_RDONLY);
    int flags = 0;
    bool done = fd >= 0 && ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    if (fd >= 0) close(fd);
    return done;
  }
};

TEST_F(Textures, PictureThatCannotBeWrittenLoads) {
  write_solid_tga(dir.file("locked.tga"), 2, 2, 32, 10, 20, 30);
  // A local object, destroyed at the end of the test body and so before the fixture's directory.
  WriteProtectedFile locked(dir.file("locked.tga"));
  ASSERT_TRUE(locked.refuses_writing()) << "the file system keeps the file writable, so the test shows nothing";
  EXPECT_EQ(load_tga_texture("./locked.tga", TEX_UNDER_TEST), TGA_LOADED);
}

// The pictures of every screen, written out: (screen, texture name, file).
struct SetPicture {
  int state;
  // The OpenGL texture name. Screens share names, so the picture behind one depends on which set
  // was loaded last.
  unsigned id;
  const char* path;
};
// Kept apart from the program's own sets, so that a mistake there cannot hide here. Rows of one
// screen need not stand together: those of 104 lie between rows of 100, and lookups go through the
// whole table.
const SetPicture SET_PICTURES[] = {
    {-1, 0, "./tex/tex_logo_kzrv.tga"},
    {-1, 1, "./tex/tex_logo_gl.tga"},
    {-1, 2, "./tex/tex_logo_fmod.tga"},

    {0, 0, "./tex/tex_logo_vya.tga"},
    {0, 1, "./tex/tex_pointer.tga"},
    {0, 2, "./tex/tex_menu_main1.tga"},
    {0, 3, "./tex/tex_menu_main2.tga"},
    {0, 4, "./tex/tex_menu_main3.tga"},
    {0, 5, "./tex/tex_menu_main4.tga"},
    {0, 6, "./tex/tex_menu_main5.tga"},
    {0, 7, "./tex/tex_menu_main6.tga"},

    {100, 0, "./tex/tex_logo_vya.tga"},
    {100, 1, "./tex/tex_pointer.tga"},
    {100, 2, "./tex/tex_menu_settings_sound.tga"},
    {100, 3, "./tex/tex_menu_settings_music.tga"},
    {100, 4, "./tex/tex_menu_settings_off.tga"},
    {100, 5, "./tex/tex_menu_settings_on.tga"},
    {100, 6, "./tex/tex_menu_settings_keys.tga"},
    {100, 7, "./tex/tex_menu_settings_sound_volume.tga"},
    {100, 8, "./tex/tex_menu_settings_music_volume.tga"},
    {100, 9, "./tex/tex_menu_settings_video.tga"},
    {100, 10, "./tex/tex_menu_settings_windowed.tga"},
    {100, 11, "./tex/tex_menu_settings_full_screen.tga"},
    {100, 12, "./tex/tex_menu_settings_restart.tga"},
    {100, 13, "./tex/tex_menu_settings_controls.tga"},
    {104, 0, "./tex/tex_text_controls.tga"},
    {104, 1, "./tex/tex_controls_panel.tga"},
    {100, 100, "./tex/tex_alfa_0.tga"},
    {100, 101, "./tex/tex_alfa_1.tga"},
    {100, 102, "./tex/tex_alfa_2.tga"},
    {100, 103, "./tex/tex_alfa_3.tga"},
    {100, 104, "./tex/tex_alfa_4.tga"},
    {100, 105, "./tex/tex_alfa_5.tga"},
    {100, 106, "./tex/tex_alfa_6.tga"},
    {100, 107, "./tex/tex_alfa_7.tga"},
    {100, 108, "./tex/tex_alfa_8.tga"},
    {100, 109, "./tex/tex_alfa_9.tga"},

    {101, 0, "./tex/tex_logo_vya.tga"},
    {101, 1, "./tex/tex_pointer.tga"},
    {101, 2, "./tex/tex_text_message_stage1.tga"},

    {103, 0, "./tex/tex_logo_vya.tga"},
    {103, 1, "./tex/tex_menu_scores.tga"},

    {102, 0, "./tex/tex_logo_kzrv.tga"},

    {1, 0, "./tex/tex_ship_sarune_big.tga"},
    {1, 1, "./tex/tex_ship_morrask_big.tga"},
    {1, 2, "./tex/tex_ship_tessaline_big.tga"},
    {1, 3, "./tex/tex_text_select_ship.tga"},
    {1, 4, "./tex/tex_text_ship_sarune.tga"},
    {1, 5, "./tex/tex_text_ship_morrask.tga"},
    {1, 6, "./tex/tex_text_ship_tessaline.tga"},

    {2, 0, "./tex/tex_ship_sarune.tga"},
    {2, 1, "./tex/tex_ship_morrask.tga"},
    {2, 2, "./tex/tex_ship_tessaline.tga"},
    {2, 4, "./tex/tex_back_rock1.tga"},
    {2, 5, "./tex/tex_back_rock2.tga"},
    {2, 6, "./tex/tex_back_rock3.tga"},
    {2, 7, "./tex/tex_maps_stage1_1.tga"},
    {2, 8, "./tex/tex_ship_shield.tga"},
    {2, 517, "./tex/tex_gun_laser.tga"},
    {2, 518, "./tex/tex_gun_ion.tga"},
    {2, 519, "./tex/tex_gun_neutron.tga"},
    {2, 516, "./tex/tex_text_message_stage1.tga"},
    {2, 515, "./tex/tex_text_message_nav_complete.tga"},
    {2, 514, "./tex/tex_text_message_game_over.tga"},
    {2, 513, "./tex/tex_hud.tga"},
    {2, 512, "./tex/tex_text_message_quit.tga"},
    {2, 520, "./tex/tex_text_message_assisted.tga"},

    {3, 0, "./tex/tex_ship_sarune.tga"},
    {3, 1, "./tex/tex_ship_morrask.tga"},
    {3, 2, "./tex/tex_ship_tessaline.tga"},
    {3, 4, "./tex/tex_back_rock1.tga"},
    {3, 7, "./tex/tex_maps_stage1_2.tga"},
    {3, 8, "./tex/tex_ship_shield.tga"},
    {3, 9, "./tex/tex_ship_gharn.tga"},
    {3, 517, "./tex/tex_gun_laser.tga"},
    {3, 518, "./tex/tex_gun_ion.tga"},
    {3, 519, "./tex/tex_gun_neutron.tga"},
    {3, 515, "./tex/tex_text_message_nav_complete.tga"},
    {3, 514, "./tex/tex_text_message_game_over.tga"},
    {3, 513, "./tex/tex_hud.tga"},
    {3, 512, "./tex/tex_text_message_quit.tga"},
    {3, 520, "./tex/tex_text_message_assisted.tga"},
};
// Must list every screen of the table above; one left out would never have its set loaded and
// checked.
constexpr int SCREENS_WITH_SETS[] = {-1, 0, 100, 104, 101, 103, 102, 1, 2, 3};

// Every texture name a screen may fill.
std::vector<unsigned> all_texture_names() {
  // The three ranges hold the names used in the table and a few that a given screen leaves alone,
  // such as 3 for screen 2, so that a picture loaded by mistake is seen. A new name outside them
  // needs a range here.
  std::vector<unsigned> ids;
  for (unsigned id = 0; id <= 13; id++) ids.push_back(id);
  for (unsigned id = 100; id <= 109; id++) ids.push_back(id);
  for (unsigned id = 512; id <= 520; id++) ids.push_back(id);
  return ids;
}

// Cannot be a picture's colour: the red of those is a multiple of 4.
const Rgb UNTOUCHED{1, 2, 3};

// Every picture of the table written into ./tex/, each in a colour of its own.
class TextureSets : public Textures {
 protected:
  std::map<std::string, Rgb> colour_of;

  void SetUp() override {
    Textures::SetUp();
    mkdir(dir.file("tex").c_str(), 0755);
    for (const SetPicture& p : SET_PICTURES) {
      // Several screens use the same file, such as the logo; it is written once and keeps its
      // first colour.
      if (colour_of.count(p.path)) continue;
      const int n = static_cast<int>(colour_of.size()) + 1;
      // Red repeats after 64 files and green after 256, so no two files here share a colour. The
      // remainder is taken before the subtraction: file 10 gets 40, 255 - 30 = 225 and 370 - 256 =
      // 114.
      const Rgb colour{n * 4 % 256, 255 - n * 3 % 256, n * 37 % 256};
      colour_of[p.path] = colour;
      write_solid_tga(dir.file(p.path), 2, 2, 32, colour.r, colour.g, colour.b);
    }
  }
  static void mark_every_name_untouched() {
    for (unsigned id : all_texture_names()) upload_solid_texture(id, UNTOUCHED.r, UNTOUCHED.g, UNTOUCHED.b);
  }
  // The picture the table gives the screen under a name, or none.
  static const char* table_picture(int state, unsigned id) {
    for (const SetPicture& p : SET_PICTURES) {
      if (p.state == state && p.id == id) return p.path;
    }
    return nullptr;
  }
  // Each name of the screen's set holds the picture of its file.
  void expect_set_loaded(int state) {
    // Looks at the names of this screen alone; what other names hold is left to the caller.
    for (const SetPicture& p : SET_PICTURES) {
      if (p.state != state) continue;
      EXPECT_EQ(first_texel(p.id), colour_of[p.path]) << "id " << p.id << " " << p.path;
    }
  }
};

// Swapped names or files, a picture left out or one too many all show as a wrong colour.
TEST_F(TextureSets, EveryScreenLoadsExactlyItsPicturesUnderTheirNames) {
  for (int state : SCREENS_WITH_SETS) {
    SCOPED_TRACE(state);
    // Repeated for each screen, since pictures left by the one before would otherwise pass for
    // this one's.
    mark_every_name_untouched();
    load_texture_set(texture_set_of(state));
    for (unsigned id : all_texture_names()) {
      const char* path = table_picture(state, id);
      EXPECT_EQ(first_texel(id), path ? colour_of[path] : UNTOUCHED) << "id " << id << " " << (path ? path : "");
    }
  }
}

TEST_F(TextureSets, SecondNavKeepsTheStageBannerAndRocksOfTheFirst) {
  load_texture_set(texture_set_of(2));
  load_texture_set(texture_set_of(3));
  expect_set_loaded(3);
  // Screen 3 has no picture for names 5, 6 and 516, and loading its set must not clear them. This
  // works only if set 2 was loaded before it.
  EXPECT_EQ(first_texel(5), colour_of["./tex/tex_back_rock2.tga"]);
  EXPECT_EQ(first_texel(6), colour_of["./tex/tex_back_rock3.tga"]);
  EXPECT_EQ(first_texel(516), colour_of["./tex/tex_text_message_stage1.tga"]);
}

TEST_F(TextureSets, QuitPromptAndUnknownStatesLoadNothing) {
  load_texture_set(texture_set_of(2));
  for (int state : {99, 4, 98, 105, -2}) {
    EXPECT_TRUE(texture_set_files(texture_set_of(state)).empty()) << state;
    load_texture_set(texture_set_of(state));
  }
  // Set 2 was loaded before the loop and must still be whole, so an empty set neither loads nor
  // clears anything.
  expect_set_loaded(2);
}

// Whoever sees a blank caption learns why from one line a picture, however often its screen is
// entered: the file and the reason.
TEST_F(TextureSets, APictureThatCannotBeLoadedIsToldOnceWithItsReason) {
  std::remove(dir.file(MAIN_MENU_ENTRY_PICTURES[2]).c_str());
  // 8 bytes are a complete 2x2 picture at 16 bits, so the depth is the one reason to refuse it.
  write_tga(dir.file(MAIN_MENU_ENTRY_PICTURES[3]), {.depth = 16}, Bytes(8, 0));
  testing::internal::CaptureStderr();
  // The main menu is entered twice, yet the expected text has one line for each of its two bad
  // pictures.
  for (int state : {STATE_MAIN_MENU, STATE_SETTINGS, STATE_MAIN_MENU}) load_texture_set(texture_set_of(state));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "engine: picture ./tex/tex_menu_main3.tga not loaded: No such file or directory\n"
            "engine: picture ./tex/tex_menu_main4.tga not loaded: not 8, 24 or 32 bits a pixel\n");
}

TEST_F(TextureSets, MissingPictureLeavesTheNameItsEarlierImage) {
  std::remove(dir.file("./tex/tex_pointer.tga").c_str());
  load_texture_set(texture_set_of(-1));
  load_texture_set(texture_set_of(0));
  // Name 1 belonged to the GL logo in set -1 and keeps it, as the pointer's file is gone. Name 7
  // comes after it in the table and is still loaded, so one missing file does not stop the rest.
  EXPECT_EQ(first_texel(1), colour_of["./tex/tex_logo_gl.tga"]);
  EXPECT_EQ(first_texel(0), colour_of["./tex/tex_logo_vya.tga"]);
  EXPECT_EQ(first_texel(7), colour_of["./tex/tex_menu_main6.tga"]);
}

}  // namespace
