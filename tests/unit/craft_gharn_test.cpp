/*
 * Drives the raider through its draws at set-up, its patrol and its volleys. Position, speed, gun
 * and hull live in nav, while heading and fire counter live in run and so carry over to a
 * replacement. The tests call init_gharn, move_gharn or gharn_fire directly, one call of
 * move_gharn being one frame, and count the shots left in the enemy list.
 */
#include "craft_fixture.h"
#include "persist/settings.h"
#include "state/run.h"
#include "state/world.h"

using vya::nav;
using vya::progress;
using vya::run;
using vya::settings;

namespace {

class GharnTest : public CraftTest {};

TEST_F(GharnTest, SetUpDrawsSpeedThenGunAndKeepsTheTopDrawInsideTheSpeedTable) {
  struct Case {
    int which;  // 0: the speed draw, 1: the gun draw
    int value;
    double speed;  // checked for the speed draw
    int gun;       // checked for the gun draw
  };
  const Case cases[] = {
      {0, 0, 0.010, 0},           {0, 3276, 0.010, 0}, {0, 3277, 0.012, 0}, {0, 32767, 0.028, 0},
      {1, 13106, 0, GUN_LASER},   {1, 13107, 0, GUN_ION}, {1, 26213, 0, GUN_ION}, {1, 26214, 0, GUN_NEUTRON},
      {1, 32767, 0, GUN_NEUTRON},
  };
  for (const Case& c : cases) {
    // The search leaves the generator past the wanted draw, so it must be seeded again before
    // init_gharn draws speed first and gun second.
    seed_game_rand(seed_giving(c.which, c.value));
    init_gharn(0.4, 1.5, 0);
    if (c.which == 0) {
      EXPECT_EQ(nav.gharn_speed, c.speed) << "draw " << c.value;
    } else {
      EXPECT_EQ(nav.gharn_gun, c.gun) << "draw " << c.value;
    }
  }
  EXPECT_EQ(nav.gharn_x, 0.4);
  EXPECT_EQ(nav.gharn_y, 1.5);
  EXPECT_EQ(nav.gharn_hull, 150);
  EXPECT_EQ(nav.gharn_hull_max, 150);
  EXPECT_EQ(nav.gharn_active, 1);
  EXPECT_EQ(nav.gharn_w, 48.0);
  EXPECT_EQ(nav.gharn_h, 48.0);
}

TEST_F(GharnTest, TurnsOneStepBeyondEachTurnPoint) {
  struct Case {
    double x;
    int heading_left;
    double next_x;
    int next_heading;
  };
  const Case cases[] = {
      {0.7, 0, 0.71, 0}, {0.705, 0, 0.695, 1}, {0.2, 1, 0.19, 1}, {0.195, 1, 0.205, 0}, {0.4, 1, 0.39, 1},
  };
  for (const Case& c : cases) {
    nav.gharn_speed = 0.01;
    nav.gharn_y = 0.8;
    nav.gharn_x = c.x;
    run.gharn_heading_left = c.heading_left;
    move_gharn();
    EXPECT_DOUBLE_EQ(nav.gharn_x, c.next_x) << "from " << c.x;
    EXPECT_EQ(run.gharn_heading_left, c.next_heading) << "from " << c.x;
  }
}

TEST_F(GharnTest, SinksIntoViewFiresInTheFirstFrameBelowTheTopAndSettlesAtPatrolHeight) {
  nav.gharn_x = 0.4;
  nav.gharn_y = 1.5;
  nav.gharn_speed = 0.010;
  nav.gharn_w = nav.gharn_h = 48.0;
  nav.gharn_gun = GUN_ION;
  int frame = 0;
  while (nav.gharn_y >= 1.0) {
    ASSERT_EQ(active_shots(enemy_list, MAX_ENEMY_SHOTS), 0);
    move_gharn();
    ++frame;
  }
  // 0.5 of the screen at 0.002 a frame is 250 frames; the one-frame margin allows for rounding in
  // the repeated subtraction.
  EXPECT_NEAR(frame, 250, 1);
  ASSERT_EQ(active_shots(enemy_list, MAX_ENEMY_SHOTS), 2);
  EXPECT_EQ(run.gharn_fire_counter, 0);
  for (int i = 0; i < 10; ++i) move_gharn();
  EXPECT_EQ(active_shots(enemy_list, MAX_ENEMY_SHOTS), 4) << "then a volley every ten frames";
  // From 1.0 down to 0.8 takes about 100 frames, so with the ten above it has settled by the end.
  for (int i = 0; i < 100; ++i) move_gharn();
  EXPECT_LE(nav.gharn_y, 0.8);
  // It stops at the first step at or below 0.8, less than one step under it.
  EXPECT_GT(nav.gharn_y, 0.8 - 0.002);
  const double settled = nav.gharn_y;
  move_gharn();
  EXPECT_EQ(nav.gharn_y, settled);
}

TEST_F(GharnTest, NoVolleyOnceTheNavIsCompleteThoughTheCounterRuns) {
  nav.gharn_y = 0.8;
  nav.gharn_speed = 0.01;
  // One short of a volley, so this frame would fire if the NAV were not complete.
  run.gharn_fire_counter = 9;
  progress.nav_complete = 1;
  move_gharn();
  EXPECT_EQ(active_shots(enemy_list, MAX_ENEMY_SHOTS), 0);
  // The counter is set back only by a volley, so here it passes on to 10.
  EXPECT_EQ(run.gharn_fire_counter, 10);
}

TEST_F(GharnTest, VolleyFallsFromTheBottomEdgeAndIsSkippedWhenTheListIsFull) {
  nav.gharn_x = 0.3;
  nav.gharn_y = 0.8;
  nav.gharn_w = 48.0;
  gharn_fire(GUN_NEUTRON);
  const double wu = 48.0 / 800;
  const Shot& left = enemy_list[0];
  const Shot& right = enemy_list[1];
  EXPECT_DOUBLE_EQ(left.x, 0.3 + wu * 0.15);
  EXPECT_DOUBLE_EQ(right.x, 0.3 + wu * 0.75);
  // The raider's y is its bottom edge, so shots leave from there without its height being added.
  EXPECT_EQ(left.y, 0.8);
  EXPECT_DOUBLE_EQ(left.dx, -0.003);
  EXPECT_DOUBLE_EQ(right.dx, 0.003);
  EXPECT_DOUBLE_EQ(left.dy, -0.02) << "raider shots fall";
  EXPECT_EQ(left.texture, 519);
  EXPECT_EQ(right.damage, 30.0);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 0);

  for (Shot& s : enemy_list) s.active = 1;
  // A copy, not a reference, which would follow an overwrite and hide it.
  const Shot before = enemy_list[63];
  gharn_fire(GUN_LASER);
  EXPECT_EQ(enemy_list[63].texture, before.texture);
  EXPECT_EQ(active_shots(enemy_list, MAX_ENEMY_SHOTS), MAX_ENEMY_SHOTS);
}

// The laser and ion volleys sound as the player's; the neutron volley takes the player's
// neutron sound too.
TEST_F(GharnTest, EachGunsVolleyPlaysItsSound) {
  const struct {
    int gun;
    const char* sound;
  } volleys[] = {{GUN_LASER, "./sfx/sfx_gun_2.wav"}, {GUN_ION, "./sfx/sfx_gun_6.wav"},
                 {GUN_NEUTRON, "./sfx/sfx_gun_7.wav"}};
  settings.sfx_on = 1;
  for (const auto& v : volleys) {
    // A new log for each gun, so it holds that volley's sound alone.
    SoundLog sounds;
    gharn_fire(v.gun);
    EXPECT_EQ(sounds.paths(), std::vector<std::string>{v.sound}) << "gun " << v.gun;
  }
}

// Heading and counter are set to values that a reset to zero would change.
TEST_F(GharnTest, ReplacementKeepsHeadingAndFireCounter) {
  run.gharn_heading_left = 1;
  run.gharn_fire_counter = 7;
  init_gharn(0.4, 1.25, 0);
  EXPECT_EQ(run.gharn_heading_left, 1);
  EXPECT_EQ(run.gharn_fire_counter, 7);
  EXPECT_EQ(nav.gharn_y, 1.25);
}

}  // namespace
