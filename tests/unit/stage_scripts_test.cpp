/*
 * Sets up NAV 1 and NAV 2 and checks the state each set-up leaves behind. Both tests first fill
 * the shared game state with leftovers through dirty_the_world, then start a SoundLog and call the
 * set-up, so a value that is merely still at its default cannot pass for one the set-up wrote. The
 * log has to exist before the set-up runs, as it records the sounds asked for meanwhile.
 */
#include "flight/stage_scripts.h"

#include "flight/rocks_shots.h"
#include "flight_fixture.h"
#include "persist/settings.h"
#include "sound_log.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::settings;
using vya::stage;

namespace {

using StageScriptsTest = FlightTest;

// Leftovers of a played NAV that a set-up must not carry over.
void dirty_the_world() {
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) nav.player_shots[i].active = 1;
  for (int i = 0; i < MAX_ENEMY_SHOTS; i++) nav.enemy_shots[i].active = 1;
  for (int i = 0; i < MAX_ENEMY_COUNT; i++) {
    // The rocks are left active at 0.5, 0.5 with -3 hit points, so one that is not laid out anew
    // shows in its place and its hit points.
    nav.enemies[i] = SpaceObject{0.5, 0.5, 1, 1, 1, 1, -3, 1, 1, 1};
  }
  stage.nav_frame = -1;
  stage.nav_clock_running = 0;
  stage.stage_title_fade = -0.01;
  progress.shots_hit = 7;
  progress.shots_missed = 3;
  progress.bonus_countdown = 240;
  progress.bonus_awarded = 1;
  progress.flight_initialised = 1;
  progress.nav_complete = 1;
  flight.hud_offset = 0.9;
}

void expect_every_shot_slot_free() {
  // With every slot free the search must give the first one, 0; the loops then look at each slot,
  // the enemy's too.
  EXPECT_EQ(free_shot_slot(nav.player_shots, MAX_PLAYER_SHOTS), 0);
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) EXPECT_EQ(nav.player_shots[i].active, 0);
  for (int i = 0; i < MAX_ENEMY_SHOTS; i++) EXPECT_EQ(nav.enemy_shots[i].active, 0);
}

TEST_F(StageScriptsTest, Nav1StartsWithItsRockFieldAboveTheScreenAndItsClock) {
  dirty_the_world();
  const SpaceObject* storage = nav.enemies;
  // Effects are switched on, so the empty log below means that NAV 1 asks for no sound.
  settings.sfx_on = 1;
  SoundLog sounds;
  setup_nav1();
  EXPECT_TRUE(sounds.paths().empty());
  EXPECT_EQ(nav.enemies, storage) << "the storage is reused, not leaked";
  expect_every_shot_slot_free();
  const SpaceObject& large = nav.enemies[5];
  EXPECT_DOUBLE_EQ(large.x, 0.5);
  EXPECT_DOUBLE_EQ(large.y, 6.0);
  EXPECT_DOUBLE_EQ(large.speed, 0.01);
  EXPECT_DOUBLE_EQ(large.w, 256);
  EXPECT_DOUBLE_EQ(large.h, 128);
  EXPECT_EQ(large.texture, 5);
  EXPECT_EQ(large.max_hit_points, 400);
  EXPECT_EQ(large.hit_points, 400);
  EXPECT_EQ(large.points, 300);
  int medium = 0;
  for (int i = 0; i < NAV1_ENEMY_COUNT; i++) {
    EXPECT_EQ(nav.enemies[i].active, 1);
    // The top of the screen is y 1.0, so 3.5 leaves even the lowest rock well above it.
    EXPECT_GE(nav.enemies[i].y, 3.5) << "no rock on screen at the start";
    if (nav.enemies[i].texture == 6) medium++;
  }
  EXPECT_EQ(medium, 2);
  EXPECT_EQ(stage.nav_frame, 0);
  EXPECT_EQ(stage.nav_clock_running, 1);
  EXPECT_DOUBLE_EQ(stage.stage_title_fade, 1.0);
}

TEST_F(StageScriptsTest, Nav2StartsWithEdgeRocksTenRaidersClearedCountersAndItsVoice) {
  dirty_the_world();
  // The score is earned across NAVs: unlike the hit and bonus counters it must come through the
  // set-up unchanged.
  flight.score = 4200;
  settings.sfx_on = 1;
  SoundLog sounds;
  setup_nav2();
  EXPECT_EQ(sounds.paths(), std::vector<std::string>{"./sfx/sfx_voc_fighters_detected.mp3"});
  expect_every_shot_slot_free();
  const double xs[NAV2_ENEMY_COUNT] = {0.1, 0.75, 0.1, 0.75};
  for (int i = 0; i < NAV2_ENEMY_COUNT; i++) {
    EXPECT_DOUBLE_EQ(nav.enemies[i].x, xs[i]);
    // The rocks start at 3.5, 4.0, 4.5 and 5.0; falling 0.05 a tick, they follow each other 10
    // ticks apart.
    EXPECT_DOUBLE_EQ(nav.enemies[i].y, 3.5 + 0.5 * i);
    EXPECT_DOUBLE_EQ(nav.enemies[i].speed, 0.05);
    EXPECT_EQ(nav.enemies[i].hit_points, 100);
    EXPECT_EQ(nav.enemies[i].active, 1);
  }
  EXPECT_EQ(nav.enemies_left, 10);
  EXPECT_EQ(progress.shots_hit, 0);
  EXPECT_EQ(progress.shots_missed, 0);
  EXPECT_EQ(progress.bonus_countdown, 0);
  EXPECT_EQ(progress.bonus_awarded, 0);
  EXPECT_EQ(progress.flight_initialised, 0);
  EXPECT_EQ(progress.nav_complete, 0);
  EXPECT_DOUBLE_EQ(flight.hud_offset, 0.26);
  // This and the title fade below are the values dirty_the_world put in, where NAV 1 has 0 and
  // 1.0.
  EXPECT_EQ(stage.nav_frame, -1) << "NAV 2 has no clock";
  EXPECT_DOUBLE_EQ(stage.stage_title_fade, -0.01);
  EXPECT_EQ(flight.score, 4200);
}

}  // namespace
