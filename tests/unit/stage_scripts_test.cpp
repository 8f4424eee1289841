#include "flight/stage_scripts.h"

#include "flight/rocks_shots.h"
#include "flight_fixture.h"
#include "persist/settings.h"
#include "sound_log.h"

namespace {

using StageScriptsTest = FlightTest;

// Leftovers of a played NAV that a set-up must not carry over.
void dirty_the_world() {
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) player_shots[i].active = 1;
  for (int i = 0; i < MAX_ENEMY_SHOTS; i++) enemy_shots[i].active = 1;
  for (int i = 0; i < MAX_ENEMY_COUNT; i++) {
    enemies[i] = SpaceObject{0.5, 0.5, 1, 1, 1, 1, -3, 1, 1, 1};
  }
  nav_frame = -1;
  nav_clock_running = 0;
  stage_title_fade = -0.01;
  shots_hit = 7;
  shots_missed = 3;
  bonus_countdown = 240;
  bonus_awarded = 1;
  flight_initialised = 1;
  nav_complete = 1;
  hud_offset = 0.9;
}

void expect_every_shot_slot_free() {
  EXPECT_EQ(free_shot_slot(player_shots, MAX_PLAYER_SHOTS), 0);
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) EXPECT_EQ(player_shots[i].active, 0);
  for (int i = 0; i < MAX_ENEMY_SHOTS; i++) EXPECT_EQ(enemy_shots[i].active, 0);
}

TEST_F(StageScriptsTest, Nav1StartsWithItsRockFieldAboveTheScreenAndItsClock) {
  dirty_the_world();
  const SpaceObject* storage = enemies;
  sfx_on = 1;
  SoundLog sounds;
  setup_nav1();
  EXPECT_TRUE(sounds.paths().empty());
  EXPECT_EQ(enemies, storage) << "the storage is reused, not leaked";
  expect_every_shot_slot_free();
  const SpaceObject& large = enemies[5];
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
    EXPECT_EQ(enemies[i].active, 1);
    EXPECT_GE(enemies[i].y, 3.5) << "no rock on screen at the start";
    if (enemies[i].texture == 6) medium++;
  }
  EXPECT_EQ(medium, 2);
  EXPECT_EQ(nav_frame, 0);
  EXPECT_EQ(nav_clock_running, 1);
  EXPECT_DOUBLE_EQ(stage_title_fade, 1.0);
}

TEST_F(StageScriptsTest, Nav2StartsWithEdgeRocksTenRaidersClearedCountersAndItsVoice) {
  dirty_the_world();
  score = 4200;
  sfx_on = 1;
  SoundLog sounds;
  setup_nav2();
  EXPECT_EQ(sounds.paths(), std::vector<std::string>{"./sfx/sfx_voc_fighters_detected.mp3"});
  expect_every_shot_slot_free();
  const double xs[NAV2_ENEMY_COUNT] = {0.1, 0.75, 0.1, 0.75};
  for (int i = 0; i < NAV2_ENEMY_COUNT; i++) {
    EXPECT_DOUBLE_EQ(enemies[i].x, xs[i]);
    EXPECT_DOUBLE_EQ(enemies[i].y, 3.5 + 0.5 * i);
    EXPECT_DOUBLE_EQ(enemies[i].speed, 0.05);
    EXPECT_EQ(enemies[i].hit_points, 100);
    EXPECT_EQ(enemies[i].active, 1);
  }
  EXPECT_EQ(enemies_left, 10);
  EXPECT_EQ(shots_hit, 0);
  EXPECT_EQ(shots_missed, 0);
  EXPECT_EQ(bonus_countdown, 0);
  EXPECT_EQ(bonus_awarded, 0);
  EXPECT_EQ(flight_initialised, 0);
  EXPECT_EQ(nav_complete, 0);
  EXPECT_DOUBLE_EQ(hud_offset, 0.26);
  EXPECT_EQ(nav_frame, -1) << "NAV 2 has no clock";
  EXPECT_DOUBLE_EQ(stage_title_fade, -0.01);
  EXPECT_EQ(score, 4200);
}

}  // namespace
