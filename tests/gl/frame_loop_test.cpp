// One frame of the state machine outside the flight: what each screen sets up on entry (its
// pictures, its song or the intro sound), the intro handing over to the menu in its last frame,
// and the flight handing back to the menu, whose song starts again, on the next.
#include "shell/frame_loop.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "craft/player_ship.h"
#include "gl_fixture.h"
#include "media/audio.h"
#include "persist/settings.h"
#include "screens/intro.h"
#include "sound_log.h"
#include "state/run.h"
#include "state/world.h"
#include "temp_dir.h"
#include "text_log.h"
#include "tga_writer.h"

using vya::nav;
using vya::progress;
using vya::run;
using vya::settings;

namespace {

const Rgb UNTOUCHED{1, 2, 3};

// A working folder with the pictures every set puts under texture name 0.
class FrameLoop : public GlTest {
 protected:
  TempDir dir;
  ScopedChdir in_dir{dir.path()};

  void SetUp() override {
    GlTest::SetUp();
    mkdir(dir.file("tex").c_str(), 0755);
    for (const char* picture : {"tex/tex_logo_vya.tga", "tex/tex_logo_kzrv.tga", "tex/tex_ship_sarune_big.tga",
                                "tex/tex_ship_sarune.tga"}) {
      write_solid_tga(dir.file(picture), 2, 2, 32, 200, 100, 50);
    }
    run.profile_name = "ACE";
    run.selected_ship = SHIP_SARUNE;
    init_player_ship();
    settings.sfx_on = 1;
    settings.music_on = 1;
  }
  // Texture name 0 is filled by every screen's set; this shows whether a set was loaded.
  static void mark_name_0() { upload_solid_texture(0, UNTOUCHED.r, UNTOUCHED.g, UNTOUCHED.b); }
  static bool name_0_reloaded() { return !(first_texel(0) == UNTOUCHED); }
};

struct EntryCase {
  int state;
  bool loads_pictures;
  const char* song;  // music_path after the frame
  int music_started;
  std::vector<std::string> sounds;
};

TEST_F(FrameLoop, EachScreenSetsUpItsPicturesAndSongOnceOnEntry) {
  const EntryCase cases[] = {
      {-1, false, "", 1, {"./mus/mus_logo.mp3"}},
      {0, true, "./mus/mus_menu.mid", 1, {}},
      {100, true, "", 0, {}},
      {101, true, "", 0, {}},
      {103, true, "", 0, {}},
      {102, true, "./mus/mus_cred.mid", 1, {}},
      {1, true, "", 0, {}},
      {2, true, "./mus/mus_stage_1.mid", 1, {}},
      {3, true, "./mus/mus_stage_1.mid", 1, {"./sfx/sfx_voc_fighters_detected.mp3"}},
      {99, false, "", 0, {}},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.state);
    SetUp();
    run.game_state = c.state;
    mark_name_0();
    SoundLog sounds;
    display_frame();
    EXPECT_EQ(run.game_state, c.state);
    EXPECT_EQ(name_0_reloaded(), c.loads_pictures);
    EXPECT_EQ(run.screen_loaded, c.loads_pictures ? 1 : 0);
    EXPECT_STREQ(music_path, c.song);
    EXPECT_EQ(music_started, c.music_started);
    EXPECT_EQ(sounds.paths(), c.sounds);

    // The next frame of the same screen sets up nothing again.
    mark_name_0();
    sounds.clear();
    display_frame();
    EXPECT_FALSE(name_0_reloaded());
    EXPECT_TRUE(sounds.paths().empty());
  }
}

// The intro's last frame switches to the menu, which is tested later in the same frame: its
// pictures load, its song starts and it is drawn behind the intro at once.
TEST_F(FrameLoop, IntroEndingSetsUpAndDrawsTheMenuInTheSameFrame) {
  run.game_state = -1;
  music_started = 1;  // the intro sound plays on the intro's first frame
  run.intro_brightness = -0.795f;
  run.intro_direction = -1;
  mark_name_0();
  TextLog texts;
  display_frame();
  EXPECT_EQ(run.game_state, 0);
  EXPECT_EQ(run.screen_loaded, 1);
  EXPECT_TRUE(name_0_reloaded());
  EXPECT_STREQ(music_path, "./mus/mus_menu.mid");
  EXPECT_EQ(music_started, 1);
  EXPECT_EQ(texts.count("active profile: ACE"), 1) << "the menu is drawn in that frame";
}

// The menu is tested before the flight, so the end of NAV 2 reaches the menu on the next frame,
// and the menu's song, cleared by the reset, starts again there.
TEST_F(FrameLoop, FlightEndingReachesTheMenuOnTheNextFrameWithItsSongAgain) {
  run.game_state = 2;
  display_frame();
  ASSERT_STREQ(music_path, "./mus/mus_stage_1.mid");
  run.game_state = 3;
  run.screen_loaded = 0;
  display_frame();
  progress.nav_complete = 1;
  run.banner_countdown = 1;
  mark_name_0();
  TextLog texts;
  display_frame();
  EXPECT_EQ(run.game_state, 0);
  EXPECT_EQ(run.screen_loaded, 0);
  EXPECT_FALSE(name_0_reloaded());
  EXPECT_EQ(texts.count("active profile: ACE"), 0);
  EXPECT_STREQ(music_path, "./mus/mus_stage_1.mid");
  EXPECT_EQ(music_started, 0);

  display_frame();
  EXPECT_EQ(run.screen_loaded, 1);
  EXPECT_TRUE(name_0_reloaded());
  EXPECT_STREQ(music_path, "./mus/mus_menu.mid");
  EXPECT_EQ(music_started, 1);
  EXPECT_EQ(texts.count("active profile: ACE"), 1);
}

}  // namespace
