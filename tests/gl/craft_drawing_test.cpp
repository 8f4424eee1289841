/*
 * Draws the parts of a flight one at a time into the fixture's list, puts them on screen with
 * draw() and checks pixels read back. The pictures are mostly plain white, so a pixel shows the
 * tint the drawing code chose. Drawing and stepping are separate calls, and their order matters:
 * in the HUD and particle tests a frame is drawn first and moved on afterwards. The banner tests
 * also run the steps that end a flight or a NAV, and check the game state and the highscore table
 * they leave behind.
 */
#include <GL/gl.h>

#include <string>

#include "craft/banners.h"
#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "flight/stage_loop.h"
#include "gl_fixture.h"
#include "media/texture_sets.h"
#include "persist/highscores.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::run;
using vya::ship;
using vya::stage;

namespace {

// Flight pictures as plain white squares, the HUD frame fully transparent so that only the
// readouts drawn before it show.
class CraftDrawing : public GlTest {
 protected:
  // Tests that loop over whole flights call this again, so that each case starts afresh. The name
  // ACE lets a recorded score be told from an EMPTY place.
  void SetUp() override {
    GlTest::SetUp();
    for (unsigned id : {0u, 1u, 2u, 7u, 8u, 9u, TEX_GAME_OVER, TEX_NAV_COMPLETE, TEX_STAGE_BANNER}) {
      upload_solid_texture(id, 255, 255, 255);
    }
    upload_solid_texture(TEX_HUD, 0, 0, 0, 0);
    run.profile_name = "ACE";
    run.game_state = STATE_NAV1;
    run.selected_ship = SHIP_SARUNE;
    init_player_ship();
  }

  // One HUD frame on a cleared screen.
  void hud_frame() {
    // The HUD advances after it is drawn, so a frame shows the offset that the frame before left
    // behind.
    begin_frame();
    draw_hud(list);
    draw();
    advance_hud();
  }

  // A patch near the left end of the bar, still lit at half energy. It stands for the readouts as
  // a whole in the slide-in test.
  bool energy_bar_lit() { return any_lit(0.876, 0.41, 0.9, 0.43); }
};

// Tints are fractions scaled to bytes, so 0.5 may come back as 127 or 128. The margin of 2 per
// channel absorbs that rounding.
void expect_near(Rgb got, Rgb want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 2) << what << " " << got;
  EXPECT_NEAR(got.g, want.g, 2) << what << " " << got;
  EXPECT_NEAR(got.b, want.b, 2) << what << " " << got;
}

TEST_F(CraftDrawing, HudReadoutsAppearFromTheTwentyEighthFrame) {
  flight.hud_offset = HUD_START_OFFSET;
  for (int frame = 1; frame <= 27; ++frame) {
    hud_frame();
    ASSERT_FALSE(energy_bar_lit()) << "frame " << frame;
  }
  // The 27th frame was drawn before its advance brought the offset to zero, so the 28th is the
  // first to show readouts. The comparison is exact: the slide has to end on 0.0, not close to it.
  EXPECT_EQ(flight.hud_offset, 0.0);
  hud_frame();
  EXPECT_TRUE(energy_bar_lit());
}

TEST_F(CraftDrawing, HudFrameSlidesInWearingTheShipColour) {
  // Replaces the fixture's transparent frame, which would leave no tint to read.
  upload_solid_texture(TEX_HUD, 255, 255, 255);
  flight.hud_offset = HUD_START_OFFSET;
  hud_frame();
  EXPECT_FALSE(any_lit(0.84, 0.0, 1.0, 0.05)) << "the frame starts off to the right";
  // With the frame above this makes 31, past the 28 after which the HUD stands in place.
  for (int frame = 0; frame < 30; ++frame) hud_frame();
  expect_near(pixel_at(0.85, 0.02), Rgb{51, 178, 51}, "Sarune frame");
}

TEST_F(CraftDrawing, ShieldPipsGrowWithTheShield) {
  flight.hud_offset = 0.0;
  struct Case {
    double shield;
    bool lit[3];  // the lines at x 0.9, 0.895, 0.89, nearest the icon first
  };
  // A line needs more than its threshold: 10 lights none, 10.5 lights the first. The second comes
  // somewhere up to 150 and the third between 150 and 250.
  const Case cases[] = {{10, {false, false, false}},
                        {10.5, {true, false, false}},
                        {150, {true, true, false}},
                        {250, {true, true, true}}};
  const double xs[3] = {0.9, 0.895, 0.89};
  for (const Case& c : cases) {
    ship.shield[SIDE_LEFT - 1] = c.shield;
    hud_frame();
    for (int i = 0; i < 3; ++i) {
      // The strip is 0.003 wide and the lines stand 0.005 apart, so a neighbouring line cannot be
      // taken for this one.
      EXPECT_EQ(any_lit(xs[i] - 0.0015, 0.285, xs[i] + 0.0015, 0.295), c.lit[i])
          << "shield " << c.shield << " line " << i;
    }
  }
}

TEST_F(CraftDrawing, ShipIconDarkensByHullAndGoesGreyWhenLost) {
  flight.hud_offset = 0.0;
  for (double& s : ship.shield) s = 0.0;  // no shield readouts over the icon
  struct Case {
    int hull;  // of 80
    int lost;
    Rgb colour;
  };
  // The pairs sit on the edges of the bands: 56 of 80 is 70% and keeps the first colour, 55 falls
  // to the next; 24 is 30%, 23 falls to the last. A hull below zero stays in the last band, and a
  // lost ship is grey even with a full hull.
  const Case cases[] = {{80, 0, {127, 76, 76}},  {56, 0, {127, 76, 76}},  {55, 0, {166, 51, 51}},
                        {40, 0, {166, 51, 51}},  {24, 0, {204, 38, 38}},  {23, 0, {255, 25, 25}},
                        {-5, 0, {255, 25, 25}},  {80, 1, {25, 25, 25}}};
  for (const Case& c : cases) {
    ship.hull = c.hull;
    flight.game_over = c.lost;
    hud_frame();
    expect_near(pixel_at(0.96, 0.26), c.colour, "hull " + std::to_string(c.hull));
  }
}

TEST_F(CraftDrawing, EnergyBarWidthAndColourFollowTheEnergy) {
  flight.hud_offset = 0.0;
  ship.gun_energy = 50;  // half of the Sarune's
  hud_frame();
  expect_near(pixel_at(0.9, 0.42), Rgb{204, 127, 76}, "half energy");
  // The patch stops at 0.955 because the percentage is written from 0.959 and would light it.
  EXPECT_FALSE(any_lit(0.937, 0.41, 0.955, 0.43)) << "the bar ends at half its width";
}

TEST_F(CraftDrawing, ShipWearsItsTintAndFlashesTheHitSideForTwoFrames) {
  run.selected_ship = SHIP_TESSALINE;
  init_player_ship();
  ship.player_x = 0.3;
  ship.player_y = 0.3;
  // The ship is 0.06 wide and 0.08 high from its lower left corner, so the flashes are looked for
  // just outside that box.
  const double mid_x = 0.33, mid_y = 0.34, right = 0.3 + 0.06, top = 0.3 + 0.08;
  auto left_flash = [&] { return pixel_at(0.29, mid_y); };
  auto front_flash = [&] { return pixel_at(mid_x, top + 0.015); };
  const Rgb flash{178, 178, 255};
  // The ship's frame: drawn, then the side hit kept for the next.
  const auto ship_frame = [&](int hit_side) {
    // The drawing takes this frame's hit and also shows the side kept from the last one. Keeping
    // the new side before drawing would lose the second frame of a flash.
    begin_frame();
    draw_player_ship(list, hit_side);
    draw();
    keep_shield_flash(hit_side);
  };

  ship_frame(SIDE_LEFT);
  expect_near(pixel_at(mid_x, mid_y), Rgb{255, 102, 102}, "Tessaline tint");
  expect_near(left_flash(), flash, "left flash, frame of the hit");

  // A new hit while the left flash is in its second frame: both must show.
  ship_frame(SIDE_FRONT);
  expect_near(left_flash(), flash, "left flash, frame after");
  expect_near(front_flash(), flash, "front flash");
  EXPECT_FALSE(any_lit(right + 0.001, 0.3, right + 0.03, top)) << "right side never hit";

  ship_frame(SIDE_NONE);
  EXPECT_EQ(left_flash(), (Rgb{0, 0, 0}));
  expect_near(front_flash(), flash, "front flash, frame after");

  // A side number of 7 lights nothing in the strip below the ship, yet it is kept as given.
  ship_frame(7);
  EXPECT_FALSE(any_lit(0.27, 0.27, 0.39, 0.299));
  EXPECT_EQ(run.shield_flash_side, 7);
}

TEST_F(CraftDrawing, GameOverExplodesOnceShowsTheBannerAndReturnsToTheMenu) {
  for (int points : {0, 700}) {
    SetUp();
    flight.score = points;
    ship.hull = 0;
    nav.gharn_y = 0.8;
    nav.gharn_speed = 0.01;
    run_game_over();
    draw_game_over_banner(list);
    draw();
    expect_near(pixel_at(0.42, 0.495), Rgb{255, 178, 178}, "game-over banner");
    EXPECT_EQ(flight.game_over, 1);
    EXPECT_EQ(stage.nav_clock_running, 0);
    EXPECT_EQ(run.ship_explosion_ring, 1);
    // One step takes 0.002 off the height of 0.8.
    EXPECT_DOUBLE_EQ(nav.gharn_y, 0.798) << "the raider sinks";
    // These 148 steps and the one above make 149. The flight must still be in its NAV then, and
    // the 150th step leaves for the menu.
    for (int frame = 2; frame < 150; ++frame) run_game_over();
    EXPECT_EQ(run.ship_explosion_ring, 1) << "one explosion per lost flight";
    EXPECT_EQ(run.game_state, STATE_NAV1);
    run_game_over();
    EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
    EXPECT_EQ(flight.game_over, 0);
    // A score of 0 is not entered after a lost flight, while 700 takes the first place.
    EXPECT_EQ(std::string(highscore_name_at(0)), points > 0 ? "ACE" : "EMPTY") << "score " << points;
  }
}

TEST_F(CraftDrawing, NavCompleteBannerCarriesTheShipOutThenHandsOver) {
  struct Case {
    int next;
    int state_after;
  };
  for (const Case& c : {Case{STATE_NAV2, STATE_NAV2}, Case{STATE_MAIN_MENU, STATE_MAIN_MENU}}) {
    SetUp();
    // Set so that its return to 0 at the hand-over can be seen.
    run.screen_loaded = 1;
    flight.score = 0;
    flight.hud_offset = 0.0;
    run.banner_countdown = 200;
    draw_nav_complete_banner(list);
    draw();
    run_nav_complete_banner(c.next);
    expect_near(pixel_at(0.5, 0.495), Rgb{255, 178, 178}, "NAV-complete banner");
    // 199 steps are done after this loop, one short of the countdown of 200, so the state must not
    // have changed yet.
    for (int frame = 2; frame < 200; ++frame) run_nav_complete_banner(c.next);
    EXPECT_EQ(run.game_state, STATE_NAV1);
    // The ship climbs 0.018 a step from 0.05, which comes to 3.632, far above the screen.
    EXPECT_NEAR(ship.player_y, 0.05 + 199 * 0.018, 1e-9) << "the ship is not held at the top";
    run_nav_complete_banner(c.next);
    EXPECT_EQ(run.game_state, c.state_after);
    EXPECT_EQ(run.screen_loaded, 0);
    // The finished stage records its score even when it is 0.
    EXPECT_EQ(std::string(highscore_name_at(0)), c.next == STATE_MAIN_MENU ? "ACE" : "EMPTY");
  }
}

TEST_F(CraftDrawing, StageTitleFadesWithItsBrightness) {
  draw_stage_banner(list, 1.0);
  draw();
  EXPECT_EQ(pixel_at(0.42, 0.73), (Rgb{255, 255, 255}));
  begin_frame();
  draw_stage_banner(list, 0.5);
  draw();
  expect_near(pixel_at(0.42, 0.73), Rgb{127, 127, 127}, "half faded");
}

// The picture's top row (its nose) at the bottom of the screen quad, left still at the left:
// upside down, not mirrored, and in white, so the picture's own colours show.
TEST_F(CraftDrawing, RaiderIsDrawnUpsideDownFacingDownTheScreen) {
  const Rgb nose_left{255, 0, 0}, nose_right{0, 255, 0}, tail_left{0, 0, 255}, tail_right{255, 255, 0};
  // Four flat colours: a flip on either axis would swap what the four reads below find.
  upload_quadrant_texture(9, tail_left, tail_right, nose_left, nose_right);
  nav.gharn_x = 0.5;
  nav.gharn_y = 0.6;
  nav.gharn_w = nav.gharn_h = 48.0;
  draw_gharn(list);
  draw();
  // The four points lie on both sides of the middle, 0.53 across and 0.64 up. The quad ends at
  // 0.68, which the last check confirms.
  EXPECT_EQ(pixel_at(0.515, 0.62), nose_left);
  EXPECT_EQ(pixel_at(0.545, 0.62), nose_right);
  EXPECT_EQ(pixel_at(0.515, 0.66), tail_left);
  EXPECT_EQ(pixel_at(0.545, 0.66), tail_right);
  EXPECT_FALSE(any_lit(0.5, 0.681, 0.56, 0.7));
}

TEST_F(CraftDrawing, ParticlesShowAtTheirCentreFirstThenMove) {
  spawn_burst(rock_debris, 1, 0.5, 0.5);
  // A copy taken before the move, so that its step can be added to the starting centre below.
  const Particle p = particle_at(rock_debris, 0, 0);
  draw_rock_debris(list);
  draw();
  move_particles(rock_debris);
  expect_near(pixel_at(0.5, 0.5), Rgb{255, 127, 127}, "first frame at the centre");
  begin_frame();
  draw_rock_debris(list);
  draw();
  expect_near(pixel_at(0.5 + p.dx, 0.5 + p.dy), Rgb{255, 127, 127}, "one step further");
}

}  // namespace
