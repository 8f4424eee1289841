#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "flight/rocks_shots.h"
#include "flight/stage_loop.h"
#include "flight/stage_scripts.h"
#include "flight/world.h"
#include "gl_fixture.h"
#include "media/audio.h"
#include "persist/settings.h"
#include "shell/frame_loop.h"
#include "shell/game_state.h"
#include "shell/keys.h"
#include "sound_log.h"

namespace {

class StageLoop : public GlTest {
 protected:
  // A NAV 1 with no rock in play, so nothing can hit the ship while its clock runs.
  static void start_empty_nav1() {
    game_state = STATE_NAV1;
    setup_nav1();
    for (int i = 0; i < NAV1_ENEMY_COUNT; i++) enemies[i].active = 0;
  }

  // A NAV 2 in play with its ship and raider placed, the raider in view.
  static void start_nav2_in_view() {
    game_state = STATE_NAV2;
    setup_nav2();
    flight_initialised = 1;
    player_x = 0.1;
    player_y = 0.3;
    player_w = player_h = 48.0;
    hull = hull_max = 80;
    gharn_x = 0.4;
    gharn_y = 0.8;
    gharn_w = gharn_h = 48.0;
    gharn_hull = 150;
    gharn_active = 1;
  }

  // The last raider of the NAV, with 20 hull left, and a player's shot about to hit it.
  static void aim_at_the_last_raider() {
    enemies_left = 1;
    gharn_hull = 20;
    spawn_shot(PLAYER_SHOT_LIST, 0, 0.43, 0.79, 0.0, 0.0, 4, 8, 517, 20);
  }

  static void frames_nav1(int n) {
    for (int i = 0; i < n; i++) run_nav1();
  }
};

TEST_F(StageLoop, Nav1IsWonInIts1501stFrameWithItsVoice) {
  start_empty_nav1();
  sfx_on = 1;
  SoundLog sounds;
  frames_nav1(1500);
  EXPECT_EQ(nav_complete, 0);
  EXPECT_EQ(nav_frame, 1500);
  EXPECT_TRUE(sounds.paths().empty());
  frames_nav1(1);
  EXPECT_EQ(nav_complete, 1);
  EXPECT_EQ(nav_frame, -1);
  EXPECT_EQ(banner_countdown, 200);
  EXPECT_EQ(sounds.paths(), std::vector<std::string>{"./sfx/sfx_voc_nav_completed.mp3"});
}

TEST_F(StageLoop, StoppedClockNeverWinsNav1) {
  start_empty_nav1();
  frames_nav1(100);
  nav_clock_running = 0;
  frames_nav1(1500);
  EXPECT_EQ(nav_frame, 100);
  EXPECT_EQ(nav_complete, 0);
}

// Rammed to pieces in the frame in which the clock reaches its end, or in the one before: the
// game-over countdown runs alone and ends at the menu; NAV 1 is never completed.
TEST_F(StageLoop, ShipLostAsTheNav1ClockEndsDoesNotCompleteTheNav) {
  for (int clock : {1499, 1500}) {
    SCOPED_TRACE(clock);
    reset_world_state();
    start_empty_nav1();
    frames_nav1(1);
    player_x = 0.1;
    player_y = 0.3;
    hull = 1;
    shield[SIDE_FRONT - 1] = -10.0;  // broken beyond one frame's recharge
    enemies[0] = SpaceObject{0.1, 0.35, 0.0, 64, 64, 100, 100, 100, 4, 1};  // on the ship's nose
    nav_frame = clock;
    frames_nav1(1);
    ASSERT_LE(hull, 0) << "the ram destroyed the ship";
    sfx_on = 1;
    SoundLog sounds;
    for (int frame = 0; frame < 400 && game_state == STATE_NAV1; frame++) {
      run_nav1();
      ASSERT_EQ(nav_complete, 0) << "frame " << frame;
    }
    EXPECT_EQ(game_state, STATE_MAIN_MENU);
    ASSERT_FALSE(sounds.paths().empty());
    EXPECT_EQ(sounds.paths()[0], "./sfx/sfx_explosion.mp3");
    EXPECT_EQ(std::count(sounds.paths().begin(), sounds.paths().end(), "./sfx/sfx_voc_nav_completed.mp3"), 0);
  }
}

TEST_F(StageLoop, NoShotAndNoDamageGiveTheNoDamageBonusCountedInIn50Frames) {
  start_empty_nav1();
  frames_nav1(1501);
  ASSERT_EQ(nav_complete, 1);
  const int before = score;
  EXPECT_EQ(nav_accuracy(), 0.0);
  frames_nav1(49);
  EXPECT_EQ(score, before + 980);
  frames_nav1(1);
  EXPECT_EQ(score, before + 1000);
  EXPECT_EQ(bonus_countdown, 0);
  frames_nav1(20);
  EXPECT_EQ(score, before + 1000) << "the bonus is added once";
}

// The bonus a NAV ends with, by hits, misses and the hull left.
struct BonusCase {
  int hits, misses, hull;
  int bonus;
};

TEST_F(StageLoop, BonusTallyPaysForAccuracyAndAnUndamagedHull) {
  const BonusCase cases[] = {
      {0, 0, 80, 1000},    {7, 3, 80, 1500},      {9, 1, 80, 2000}, {6999, 3001, 80, 1000},
      {9, 1, 79, 1000},    {8999, 1001, 79, 500}, {1, 0, 80, 2000}, {0, 5, 1, 0},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hits << " hits, " << c.misses << " misses, hull "
                                    << c.hull);
    reset_world_state();
    start_empty_nav1();
    flight_initialised = 1;
    hull_max = 80;
    hull = c.hull;
    shots_hit = c.hits;
    shots_missed = c.misses;
    nav_frame = 1500;
    frames_nav1(1 + c.bonus / 20);
    EXPECT_EQ(score, c.bonus);
    EXPECT_EQ(bonus_countdown, 0);
  }
}

TEST_F(StageLoop, KillOfTheLastRaiderCompletesNav2InTheSameFrame) {
  start_nav2_in_view();
  aim_at_the_last_raider();
  sfx_on = 1;
  SoundLog sounds;
  run_nav2();
  EXPECT_EQ(sounds.paths(), (std::vector<std::string>{"./sfx/sfx_shield_2.wav", "./sfx/sfx_explosion.mp3",
                                                       "./sfx/sfx_voc_stage_completed.mp3"}));
  EXPECT_EQ(player_shots[0].active, 0);
  EXPECT_EQ(shots_hit, 1);
  EXPECT_EQ(score, 500);
  EXPECT_EQ(nav_complete, 1);
  EXPECT_EQ(enemies_left, -1);
  EXPECT_EQ(banner_countdown, 200);
  EXPECT_EQ(gharn_destroyed, 0);
}

// The last raider shot down in the frame a rock rams the ship to pieces: the game is over, the
// stage is not won.
TEST_F(StageLoop, ShipLostAsTheLastRaiderDiesDoesNotCompleteNav2) {
  start_nav2_in_view();
  aim_at_the_last_raider();
  hull = 1;
  shield[SIDE_FRONT - 1] = -10.0;  // broken beyond one frame's recharge
  enemies[0] = SpaceObject{0.1, 0.35, 0.0, 64, 64, 100, 100, 100, 4, 1};  // on the ship's nose
  sfx_on = 1;
  SoundLog sounds;
  run_nav2();
  ASSERT_LE(hull, 0) << "the ram destroyed the ship";
  ASSERT_EQ(enemies_left, 0) << "the shot destroyed the last raider";
  for (int frame = 0; frame < 400 && game_state == STATE_NAV2; frame++) {
    run_nav2();
    ASSERT_EQ(nav_complete, 0) << "frame " << frame;
  }
  EXPECT_EQ(game_state, STATE_MAIN_MENU);
  EXPECT_EQ(std::count(sounds.paths().begin(), sounds.paths().end(), "./sfx/sfx_voc_stage_completed.mp3"), 0);
}

TEST_F(StageLoop, OneShotOnARockAndTheRaiderDamagesBothAndIsRetired) {
  start_nav2_in_view();
  enemies[0] = SpaceObject{0.38, 0.78, 0.0, 64, 64, 100, 100, 100, 4, 1};
  spawn_shot(PLAYER_SHOT_LIST, 5, 0.43, 0.79, 0.0, 0.0, 8, 8, 518, 25);
  run_nav2();
  EXPECT_EQ(enemies[0].hit_points, 75);
  EXPECT_EQ(gharn_hull, 125);
  EXPECT_EQ(shots_hit, 2);
  EXPECT_EQ(player_shots[5].active, 0);
}

TEST_F(StageLoop, EnemyShotInFlightReplacesTheRamSideLeftForTheShieldFlash) {
  start_nav2_in_view();
  enemies[0] = SpaceObject{0.1, 0.35, 0.0, 64, 64, 100, 100, 100, 4, 1};  // on the ship's nose
  run_nav2();
  EXPECT_EQ(nav2_hit_side, SIDE_FRONT);
  EXPECT_EQ(enemies[0].hit_points, 50);

  spawn_shot(ENEMY_SHOT_LIST, 0, 0.6, 0.5, 0.0, 0.0, 4, 8, 517, 20);  // far from the ship
  enemies[0].y = 0.35;
  enemies[0].hit_points = 100;
  run_nav2();
  EXPECT_EQ(enemies[0].hit_points, 50);
  EXPECT_EQ(nav2_hit_side, SIDE_NONE);
}

TEST_F(StageLoop, GameOverStopsCollisionsButNotTheFallingRocks) {
  start_nav2_in_view();
  game_over = 1;
  enemies[0] = SpaceObject{0.1, 0.35, 0.01, 64, 64, 100, 100, 100, 4, 1};
  spawn_shot(PLAYER_SHOT_LIST, 0, 0.43, 0.79, 0.0, 0.0, 4, 8, 517, 20);
  run_nav2();
  EXPECT_EQ(enemies[0].hit_points, 100);
  EXPECT_DOUBLE_EQ(enemies[0].y, 0.34);
  EXPECT_EQ(gharn_hull, 150);
  EXPECT_EQ(player_shots[0].active, 1);
}

// True when the first particle of a debris burst lies within one frame's flight of (x, y).
bool burst_near(int column, double x, double y) {
  const Particle& p = particle_at(ship_debris, 0, column);
  return std::fabs(p.x - x) <= 0.025 && std::fabs(p.y - y) <= 0.025;
}

TEST_F(StageLoop, SixShipExplosionsFillTheDebrisBursts0To4Then0) {
  start_nav2_in_view();
  const double raider_cx = gharn_x + 0.03, raider_cy = gharn_y + 0.04;
  for (int kill = 0; kill < 5; kill++) {
    gharn_x = 0.4;
    gharn_y = 0.8;
    gharn_speed = 0.0;  // keep it where the burst is expected
    gharn_hull = 0;
    run_nav2();
    EXPECT_EQ(ship_explosion_ring, (kill + 1) % 5);
    EXPECT_TRUE(burst_near(kill, raider_cx, raider_cy)) << "raider " << kill;
  }
  EXPECT_EQ(enemies_left, 5);
  EXPECT_EQ(score, 2500);

  hull = 0;
  run_nav2();
  EXPECT_EQ(game_over, 1);
  EXPECT_EQ(ship_explosion_ring, 1);
  EXPECT_TRUE(burst_near(0, player_x + 0.03, player_y + 0.04)) << "the player's ship";
}

TEST_F(StageLoop, Nav1BannerHandsOverToNav2WhichIsSetUpBeforeItsFirstStep) {
  game_state = STATE_NAV1;
  display_frame();
  ASSERT_EQ(screen_loaded, 1);
  nav_complete = 1;
  banner_countdown = 1;
  display_frame();
  EXPECT_EQ(game_state, STATE_NAV2);
  EXPECT_EQ(screen_loaded, 0);
  EXPECT_EQ(nav_complete, 1) << "no step of NAV 2 ran in NAV 1's last frame";
  EXPECT_EQ(enemies_left, 0);
  display_frame();
  EXPECT_EQ(enemies_left, 10);
  EXPECT_EQ(nav_complete, 0);
  EXPECT_EQ(flight_initialised, 1);
  EXPECT_DOUBLE_EQ(player_y, 0.05);
}

// What the pilot had when NAV 1 ended: a hull so low that the energy cap holds the gun energy
// where it is and the shields do not recharge, so any fresh value would show.
TEST_F(StageLoop, Nav2StartsWithTheHullShieldsEnergyAndGunsNav1EndedWith) {
  selected_ship = SHIP_SARUNE;
  game_state = STATE_NAV1;
  display_frame();
  for (int i = 0; i < NAV1_ENEMY_COUNT; i++) enemies[i].active = 0;
  hull = 19;
  const double shields[4] = {150.0, 0.5, -1.0, 20.0};
  for (int side = 0; side < 4; side++) shield[side] = shields[side];
  gun_energy = 23.75;  // the cap of 100 energy at 19 of 80 hull
  gun_mode = GUNS_LASER_ION;
  nav_frame = 1500;
  for (int frame = 0; frame < 300 && game_state == STATE_NAV1; frame++) display_frame();
  ASSERT_EQ(game_state, STATE_NAV2);
  display_frame();
  ASSERT_EQ(enemies_left, 10) << "NAV 2 was set up";
  EXPECT_EQ(hull, 19);
  EXPECT_EQ(hull_max, 80);
  for (int side = 0; side < 4; side++) EXPECT_EQ(shield[side], shields[side]) << "side " << side;
  EXPECT_EQ(gun_energy, 23.75);
  EXPECT_EQ(gun_mode, GUNS_LASER_ION);
  EXPECT_DOUBLE_EQ(player_x, 0.4);
  EXPECT_DOUBLE_EQ(player_y, 0.05);
}

// Everything of a flight that moves or counts, as bytes to compare.
std::vector<unsigned char> world_snapshot() {
  std::vector<unsigned char> bytes;
  const auto add = [&bytes](const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), b, b + size);
  };
  add(enemies, sizeof(SpaceObject) * MAX_ENEMY_COUNT);
  add(player_shots, sizeof(Shot) * MAX_PLAYER_SHOTS);
  add(enemy_shots, sizeof(Shot) * MAX_ENEMY_SHOTS);
  for (const ParticleSet* set : {&shield_sparks, &hit_sparks, &ship_debris, &rock_debris}) {
    add(set->particles, sizeof(Particle) * set->rows * set->columns);
  }
  const int counters[] = {nav_frame, score, shots_hit, shots_missed, hull, banner_countdown};
  add(counters, sizeof counters);
  const double places[] = {player_x, player_y, gun_energy, shield[0], stage_title_fade};
  add(places, sizeof places);
  return bytes;
}

TEST_F(StageLoop, QuitPromptHoldsTheWorldStillAndNResumesItWhereItStopped) {
  game_state = STATE_NAV1;
  on_special_key_down(GLUT_KEY_RIGHT, 0, 0);
  for (int frame = 0; frame < 160; frame++) {
    if (frame % 8 == 0) on_key(' ', 0, 0);
    display_frame();
  }
  ASSERT_EQ(game_over, 0);
  const std::vector<unsigned char> before = world_snapshot();
  const int clock = nav_frame;

  on_key(27, 0, 0);
  ASSERT_EQ(game_state, STATE_QUIT_PROMPT);
  for (int frame = 0; frame < 50; frame++) display_frame();
  EXPECT_TRUE(world_snapshot() == before);

  on_key('n', 0, 0);
  EXPECT_EQ(game_state, STATE_NAV1);
  display_frame();
  EXPECT_EQ(nav_frame, clock + 1);
}

}  // namespace
