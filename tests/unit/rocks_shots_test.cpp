/*
 * Checks how rocks fall, are destroyed and return to the top, and how shots are placed, moved and
 * retired. The tests put rocks or shots straight into the global nav lists, run one update and
 * read the lists and counters back. Random placement is checked by replaying the same seed, or by
 * many repeated returns where only the range matters.
 */
#include "flight/rocks_shots.h"

#include "flight_fixture.h"
#include "state/run.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::stage;

namespace {

using RocksTest = FlightTest;

// The last frames for a return differ by one: a destroyed rock returns only while nav_frame is
// below this limit, a fallen one also when it equals the limit.
constexpr int NAV1_LIMIT = 1200;

// A rock that is destroyed (no hit points) or falls past the bottom in this frame.
struct ReturnCase {
  const char* name;
  bool destroyed;
  int nav_frame;
  int active_after;
  // Not compared when active_after is 0, so the 0.0 in those cases is only a filler.
  double y_after;  // when it returned
  int score_after;
};

TEST_F(RocksTest, DestroyedAndFallenRocksReturnUntilTheirOwnLimit) {
  const ReturnCase cases[] = {
      {"destroyed at 1199", true, 1199, 1, 1.9, 250},
      {"destroyed at 1200", true, 1200, 0, 0.0, 250},
      {"fallen at 1200", false, 1200, 1, 1.3, 0},
      {"fallen at 1201", false, 1201, 0, 0.0, 0},
  };
  for (const ReturnCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share the globals, so score, explosion ring and rocks must start afresh each time.
    reset_game_state();
    stage.nav_frame = c.nav_frame;
    // One step of 0.02 takes the fallen rock from -0.19 to -0.21, past the bottom; the destroyed
    // one starts in mid-screen, so only its hit points can remove it.
    nav.enemies[0] = make_rock(0.3, c.destroyed ? 0.5 : -0.19, 128, 128, 200);
    nav.enemies[0].points = 250;
    nav.enemies[0].speed = 0.02;
    if (c.destroyed) nav.enemies[0].hit_points = -5;
    update_enemies(1, NAV1_LIMIT);
    EXPECT_EQ(nav.enemies[0].active, c.active_after);
    EXPECT_EQ(flight.score, c.score_after);
    if (c.active_after == 1) {
      EXPECT_DOUBLE_EQ(nav.enemies[0].y, c.y_after);
      EXPECT_EQ(nav.enemies[0].hit_points, 200);
      EXPECT_GE(nav.enemies[0].x, -0.16);
      EXPECT_LE(nav.enemies[0].x, 0.84);
    }
    EXPECT_EQ(run.rock_explosion_ring, c.destroyed ? 1 : 0);
  }
}

TEST_F(RocksTest, RockDestroyedAfterTheGameIsLostScoresNothing) {
  flight.game_over = 1;
  nav.enemies[0] = make_rock(0.3, 0.5, 64, 64, 0);
  update_enemies(1, NAV1_LIMIT);
  EXPECT_EQ(flight.score, 0);
  // The rock still returns to the top; only the score is held back.
  EXPECT_DOUBLE_EQ(nav.enemies[0].y, 1.9);
}

TEST_F(RocksTest, FallingRocksMoveByTheirSpeedAndInactiveOnesStayInactive) {
  nav.enemies[0] = make_rock(0.3, 0.5, 64, 64);
  // Without hit points but already inactive, this rock keeps moving by 0.02, yet is neither scored
  // nor returned.
  nav.enemies[1] = make_rock(0.3, 0.5, 64, 64, 0);
  nav.enemies[1].active = 0;
  update_enemies(2, NAV1_LIMIT);
  EXPECT_DOUBLE_EQ(nav.enemies[0].y, 0.48);
  EXPECT_DOUBLE_EQ(nav.enemies[1].y, 0.48);
  EXPECT_EQ(nav.enemies[1].active, 0);
  EXPECT_EQ(flight.score, 0);
}

// The return draws x, then the speed test, then (only when the test fails) a new speed.
TEST_F(RocksTest, ReturnPlacementDrawsXThenTheSpeedTestThenAFreshSpeed) {
  int floors = 0, fresh = 0;
  for (unsigned seed = 1; seed <= 40; seed++) {
    seed_game_rand(seed);
    // Repeats the draws of the return in the same order. A draw of 20643 gives a test value just
    // under 0.03 and so the speed 0.03; from 20644 on a third draw sets the speed, which may
    // itself be below 0.03.
    const double x = game_rand() / 32767.0 - 0.16;
    const double test = game_rand() / 32767.0 / 21;
    const double next = game_rand() / 32767.0 / 21;
    const double speed = test < 0.03 ? 0.03 : next;
    (test < 0.03 ? floors : fresh)++;

    // Rewinds the generator so that update_enemies meets the numbers just drawn; one more or one
    // fewer draw there would shift the results.
    seed_game_rand(seed);
    nav.enemies[0] = make_rock(0.3, -0.19, 64, 64);
    update_enemies(1, NAV1_LIMIT);
    EXPECT_DOUBLE_EQ(nav.enemies[0].x, x);
    EXPECT_DOUBLE_EQ(nav.enemies[0].speed, speed);
  }
  // Guards the test itself: the forty seeds must have reached both branches.
  EXPECT_GT(floors, 0);
  EXPECT_GT(fresh, 0);
}

TEST_F(RocksTest, Nav2RocksReturnOnlyAlongTheEdgesAtOneSpeed) {
  run.game_state = STATE_NAV2;
  stage.nav_frame = -1;
  for (int i = 0; i < 2000; i++) {
    nav.enemies[0] = make_rock(0.5, -0.19, 64, 64);
    // Rock 0 returns by falling and rock 1 by destruction, so both ways must use the edge
    // placement.
    nav.enemies[1] = make_rock(0.5, 0.5, 64, 64, 0);
    update_enemies(2, 1500);
    for (int r = 0; r < 2; r++) {
      const double x = nav.enemies[r].x;
      ASSERT_TRUE(x <= 0.1 || x > 0.75) << x;
      ASSERT_GE(x, -0.16);
      ASSERT_DOUBLE_EQ(nav.enemies[r].speed, 0.05);
      ASSERT_EQ(nav.enemies[r].active, 1);
    }
  }
}

using ShotsTest = FlightTest;

TEST_F(ShotsTest, SpawnFillsTheChosenSlotAndTurnsEnemyShotsDown) {
  spawn_shot(PLAYER_SHOT_LIST, 3, 0.1, 0.2, -0.001, 0.03, 8, 8, 518.0, 25);
  const Shot& p = nav.player_shots[3];
  EXPECT_EQ(p.active, 1);
  EXPECT_DOUBLE_EQ(p.x, 0.1);
  EXPECT_DOUBLE_EQ(p.y, 0.2);
  EXPECT_DOUBLE_EQ(p.dx, -0.001);
  EXPECT_DOUBLE_EQ(p.dy, 0.03);
  EXPECT_DOUBLE_EQ(p.w, 8);
  EXPECT_DOUBLE_EQ(p.h, 8);
  EXPECT_EQ(p.texture, 518);
  EXPECT_DOUBLE_EQ(p.damage, 25.0);

  // The texture is cut to a whole number, 517.9 to 517, not rounded. The step is passed as a
  // positive 0.02 and still lowers y on update.
  spawn_shot(ENEMY_SHOT_LIST, 0, 0.5, 0.8, 0.0, 0.02, 4, 8, 517.9, 20);
  EXPECT_EQ(nav.enemy_shots[0].texture, 517);
  update_shots();
  EXPECT_DOUBLE_EQ(nav.enemy_shots[0].y, 0.8 - 0.02);
}

TEST_F(ShotsTest, SpawnOutsideTheListsChangesNothing) {
  spawn_shot(2, 0, 0.1, 0.2, 0, 0.03, 8, 8, 518, 25);
  spawn_shot(PLAYER_SHOT_LIST, -1, 0.1, 0.2, 0, 0.03, 8, 8, 518, 25);
  // The slot one past the end, the first invalid index of that list.
  spawn_shot(ENEMY_SHOT_LIST, MAX_ENEMY_SHOTS, 0.1, 0.2, 0, 0.03, 8, 8, 518, 25);
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) EXPECT_EQ(nav.player_shots[i].active, 0);
  for (int i = 0; i < MAX_ENEMY_SHOTS; i++) EXPECT_EQ(nav.enemy_shots[i].active, 0);
}

TEST_F(ShotsTest, FreeSlotIsTheFirstInactiveOneAndNoneWhenAllFly) {
  EXPECT_EQ(free_shot_slot(nav.player_shots, MAX_PLAYER_SHOTS), 0);
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) nav.player_shots[i].active = 1;
  nav.player_shots[17].active = 0;
  // A second gap further up shows that the lowest free slot is chosen, not just some free one.
  nav.player_shots[40].active = 0;
  EXPECT_EQ(free_shot_slot(nav.player_shots, MAX_PLAYER_SHOTS), 17);
  nav.player_shots[17].active = 1;
  nav.player_shots[40].active = 1;
  EXPECT_EQ(free_shot_slot(nav.player_shots, MAX_PLAYER_SHOTS), -1);
}

TEST_F(ShotsTest, ShotsRetireOffTheirFarEdgeAndPlayerShotsCountAsMissedOnlyInPlay) {
  // Moves to y 1.01, above the top, and retires. Its x becomes 0.503, so the move is applied
  // before the shot is retired.
  spawn_shot(PLAYER_SHOT_LIST, 0, 0.5, 0.97, 0.003, 0.04, 8, 8, 519, 30);
  spawn_shot(ENEMY_SHOT_LIST, 0, 0.5, 0.01, 0.0, 0.02, 4, 8, 517, 20);
  spawn_shot(ENEMY_SHOT_LIST, 1, 1.2, 0.5, 0.0, 0.02, 4, 8, 517, 20);  // off the side: stays
  update_shots();
  EXPECT_EQ(nav.player_shots[0].active, 0);
  EXPECT_DOUBLE_EQ(nav.player_shots[0].x, 0.503);
  // Only the player's shot counts, although an enemy shot retired in the same update.
  EXPECT_EQ(progress.shots_missed, 1);
  EXPECT_EQ(nav.enemy_shots[0].active, 0);
  EXPECT_EQ(nav.enemy_shots[1].active, 1);

  // Once the nav is complete, a shot leaving the top still frees its slot but no longer adds to
  // the misses.
  progress.nav_complete = 1;
  spawn_shot(PLAYER_SHOT_LIST, 0, 0.5, 0.97, 0.0, 0.04, 8, 8, 519, 30);
  update_shots();
  EXPECT_EQ(nav.player_shots[0].active, 0);
  EXPECT_EQ(progress.shots_missed, 1);
}

}  // namespace
