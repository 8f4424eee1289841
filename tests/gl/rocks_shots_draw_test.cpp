/*
 * Draws rocks and shots into one list and reads pixels back to see which of them reached the
 * screen. The tests fill nav.enemies and the shot lists directly, queue the rocks before the shots
 * and then draw the list, so a pixel's colour tells a rock from a shot.
 */
#include "flight/rocks_shots.h"
#include "gl_fixture.h"
#include "state/world.h"

using vya::nav;
using vya::progress;

namespace {

constexpr int TEX_ROCK = 4;
constexpr int TEX_SHOT = 517;
const Rgb ROCK_TINTED_WHITE{255, 178, 178};
const Rgb GREEN{0, 255, 0};
const Rgb BLACK{0, 0, 0};

class RocksShotsDrawing : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    upload_solid_texture(TEX_ROCK, 255, 255, 255);
    upload_solid_texture(TEX_SHOT, 0, 255, 0);
  }

  static void put_rock(int i, double x, double y) {
    nav.enemies[i] = SpaceObject{x, y, 0.0, 64, 64, 100, 100, 100, TEX_ROCK, 1};
  }
  void draw_rocks_and_shots() {
    draw_enemies(list, 2);
    draw_shots(list);
    draw();
  }
};

TEST_F(RocksShotsDrawing, RocksAreTintedAndStayInFrontOfTheShots) {
  put_rock(0, 0.2, 0.2);
  spawn_shot(PLAYER_SHOT_LIST, 0, 0.21, 0.21, 0, 0, 8, 8, TEX_SHOT, 20);
  spawn_shot(ENEMY_SHOT_LIST, 0, 0.6, 0.6, 0, 0, 8, 8, TEX_SHOT, 20);
  draw_rocks_and_shots();
  // The shot covers x 0.21 to 0.22 (8 of 800 pixels), inside the rock's 0.2 to 0.28, so this point
  // belongs to both and the rock must win although it was queued first.
  EXPECT_EQ(pixel_at(0.215, 0.215), ROCK_TINTED_WHITE);
  EXPECT_EQ(pixel_at(0.605, 0.605), GREEN);
}

TEST_F(RocksShotsDrawing, OnlyActiveRocksBelowTheTopAreDrawnAndNoneOnceTheNavIsWon) {
  put_rock(0, 0.2, 1.0 - 1.0 / 600);  // its bottom row is the top row of the screen
  put_rock(1, 0.6, 1.0);
  draw_rocks_and_shots();
  EXPECT_EQ(pixel(static_cast<int>(0.21 * WIDTH), HEIGHT - 1), ROCK_TINTED_WHITE);
  // Rock 1 starts at y 1.0, which is row 600, one above the last row.
  EXPECT_EQ(pixel(static_cast<int>(0.61 * WIDTH), HEIGHT - 1), BLACK);

  begin_frame();
  put_rock(0, 0.2, 0.2);
  nav.enemies[0].active = 0;
  draw_rocks_and_shots();
  EXPECT_FALSE(any_lit(0.2, 0.2, 0.28, 0.3));

  begin_frame();
  put_rock(0, 0.2, 0.2);
  progress.nav_complete = 1;
  spawn_shot(PLAYER_SHOT_LIST, 0, 0.5, 0.5, 0, 0, 8, 8, TEX_SHOT, 20);
  draw_rocks_and_shots();
  EXPECT_FALSE(any_lit(0.2, 0.2, 0.28, 0.3));
  EXPECT_EQ(pixel_at(0.505, 0.505), GREEN) << "shots are drawn after the NAV is won";
}

}  // namespace
