// Both NAVs played for a while with the real pictures of the run folder, then one frame read back:
// the ship, the HUD, the rocks, the raider and the texts are where the world says they are. Each
// frame is also written as a picture (nav1_screen.ppm, nav2_screen.ppm in the build's test output
// folder) for a look by eye.

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "craft/gharn.h"
#include "craft/player_ship.h"
#include "flight/stage_loop.h"
#include "gl_fixture.h"
#include "media/random.h"
#include "shell/frame_loop.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"
#include "temp_dir.h"

using vya::flight;
using vya::nav;
using vya::run;
using vya::ship;

namespace {

class NavScreens : public GlTest {
 protected:
  // Frames as the game runs them, with shields kept full so the pilot lives to be pictured.
  static void play(int frames) {
    for (int i = 0; i < frames; i++) {
      display_frame();
      for (int side = 0; side < SIDE_COUNT; side++) ship.shield[side] = ship.shield_max[side];
    }
  }

  // The next frame drawn again without the swap, so its pixels can be read from the back buffer.
  void draw_last_frame(int nav_state) {
    begin_frame();
    run_stage_step(nav_state, &list);
    draw();
  }

  void save(const std::string& name) {
    const std::string path = test_output_dir() + "/" + name;
    std::vector<unsigned char> rgb(WIDTH * HEIGHT * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, WIDTH, HEIGHT, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return;
    std::fprintf(f, "P6\n%d %d\n255\n", WIDTH, HEIGHT);
    for (int row = HEIGHT - 1; row >= 0; row--) std::fwrite(&rgb[row * WIDTH * 3], 1, WIDTH * 3, f);
    std::fclose(f);
  }

  bool lit_at(double x, double y) { return !(pixel_at(x, y) == Rgb{0, 0, 0}); }

  // The first rock wholly on screen has its picture at its centre.
  void expect_a_rock_drawn(int count) {
    for (int i = 0; i < count; i++) {
      const SpaceObject& r = nav.enemies[i];
      const double cx = r.x + r.w / 1600, cy = r.y + r.h / 1200;
      if (r.active != 1 || r.x < 0 || r.y < 0 || cx > 0.8 || r.y + r.h / 600 > 1) continue;
      EXPECT_TRUE(lit_at(cx, cy)) << "rock " << i;
      return;
    }
    ADD_FAILURE() << "no rock wholly on screen";
  }
};

TEST_F(NavScreens, Nav1ShowsTheShipRocksAndHudOverTheStars) {
  ScopedChdir run_folder(dist_dir());
  seed_game_rand(5);
  run.selected_ship = SHIP_MORRASK;
  run.game_state = STATE_NAV1;
  flight.steer_x = STEER_X_LEFT;
  play(180);
  draw_last_frame(STATE_NAV1);
  save("nav1_screen.ppm");
  EXPECT_EQ(flight.game_over, 0);
  EXPECT_TRUE(lit_at(ship.player_x + 0.03, ship.player_y + 0.04)) << "ship";
  EXPECT_TRUE(any_lit(0.85, 0.05, 0.99, 0.2)) << "HUD frame";
  EXPECT_TRUE(any_lit(0.87, 0.86, 0.95, 0.9)) << "score";
  expect_a_rock_drawn(NAV1_ENEMY_COUNT);
}

TEST_F(NavScreens, Nav2ShowsTheRaiderAndTheRaidersLeft) {
  ScopedChdir run_folder(dist_dir());
  seed_game_rand(5);
  run.selected_ship = SHIP_TESSALINE;
  init_player_ship();
  run.game_state = STATE_NAV2;
  play(300);
  draw_last_frame(STATE_NAV2);
  save("nav2_screen.ppm");
  ASSERT_EQ(nav.gharn_active, 1);
  ASSERT_LT(nav.gharn_y + 0.08, 1.0) << "the raider has sunk into view";
  EXPECT_TRUE(lit_at(nav.gharn_x + 0.03, nav.gharn_y + 0.04)) << "raider";
  EXPECT_TRUE(lit_at(ship.player_x + 0.03, ship.player_y + 0.04)) << "ship";
  EXPECT_TRUE(any_lit(0.56, 0.02, 0.83, 0.04)) << "raiders left";
}

}  // namespace
