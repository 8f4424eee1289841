/*
 * Plays NAV 1 and NAV 2 one frame at a time and checks the clock, score, sounds and hand-over
 * between them. Most tests set the global game state by hand and call run_stage_step directly;
 * those about changing screens or the quit prompt go through display_frame, which also sets a
 * screen up when it is entered. Setup has to come before any value placed by hand. The state
 * outlives a single case, so tests that loop over cases call reset_game_state first.
 */
#include "flight/stage_loop.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "flight/rocks_shots.h"
#include "flight/stage_scripts.h"
#include "gl_fixture.h"
#include "media/audio.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "shell/controls.h"
#include "shell/frame_loop.h"
#include "shell/keys.h"
#include "sound_log.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::settings;
using vya::ship;
using vya::stage;

namespace {

class StageLoop : public GlTest {
 protected:
  // A NAV 1 with no rock in play, so nothing can hit the ship while its clock runs.
  static void start_empty_nav1() {
    run.game_state = STATE_NAV1;
    setup_nav1();
    // Done after setup_nav1, so that no rock the setup may place stays active.
    for (int i = 0; i < NAV1_ENEMY_COUNT; i++) nav.enemies[i].active = 0;
  }

  // A NAV 2 in play with its ship and raider placed, the raider in view.
  static void start_nav2_in_view() {
    run.game_state = STATE_NAV2;
    setup_nav2();
    // With the flight marked as initialised, the step keeps the ship placed below instead of
    // placing its own. NAV 1 tests that set the ship by hand either set this flag too or run one
    // step first.
    progress.flight_initialised = 1;
    ship.player_x = 0.1;
    ship.player_y = 0.3;
    ship.player_w = ship.player_h = 48.0;
    ship.hull = ship.hull_max = 80;
    nav.gharn_x = 0.4;
    nav.gharn_y = 0.8;
    nav.gharn_w = nav.gharn_h = 48.0;
    nav.gharn_hull = 150;
    nav.gharn_active = 1;
  }

  // The last raider of the NAV, with 20 hull left, and a player's shot about to hit it.
  static void aim_at_the_last_raider() {
    nav.enemies_left = 1;
    nav.gharn_hull = 20;
    // The shot stands still and spans y 0.79 to about 0.803 (8 of 600 pixels), so its tip is just
    // inside the raider, whose lower edge is at 0.8. Its damage of 20 equals the hull left.
    spawn_shot(PLAYER_SHOT_LIST, 0, 0.43, 0.79, 0.0, 0.0, 4, 8, 517, 20);
  }

  static void frames_nav1(int n) {
    for (int i = 0; i < n; i++) run_stage_step(STATE_NAV1, nullptr);
  }
};

TEST_F(StageLoop, Nav1IsWonInIts1501stFrameWithItsVoice) {
  start_empty_nav1();
  settings.sfx_on = 1;
  SoundLog sounds;
  frames_nav1(1500);
  EXPECT_EQ(progress.nav_complete, 0);
  // The end is tested before the clock counts up: 1500 steps take it from 0 to 1500 without a win,
  // and the next step finds 1500 and wins.
  EXPECT_EQ(stage.nav_frame, 1500);
  EXPECT_TRUE(sounds.paths().empty());
  frames_nav1(1);
  EXPECT_EQ(progress.nav_complete, 1);
  EXPECT_EQ(stage.nav_frame, -1);
  EXPECT_EQ(run.banner_countdown, 200);
  EXPECT_EQ(sounds.paths(), std::vector<std::string>{"./sfx/sfx_voc_nav_completed.mp3"});
}

TEST_F(StageLoop, StoppedClockNeverWinsNav1) {
  start_empty_nav1();
  frames_nav1(100);
  stage.nav_clock_running = 0;
  frames_nav1(1500);
  EXPECT_EQ(stage.nav_frame, 100);
  EXPECT_EQ(progress.nav_complete, 0);
}

// Rammed to pieces in the frame in which the clock reaches its end, or in the one before: the
// game-over countdown runs alone and ends at the menu; NAV 1 is never completed.
TEST_F(StageLoop, ShipLostAsTheNav1ClockEndsDoesNotCompleteTheNav) {
  // With 1500 the ram falls in the very step that would win the NAV; with 1499 the following step
  // would find the clock at its end.
  for (int clock : {1499, 1500}) {
    SCOPED_TRACE(clock);
    reset_game_state();
    start_empty_nav1();
    // One step lets the flight initialise the ship; position, hull and shield set before it would
    // be overwritten.
    frames_nav1(1);
    ship.player_x = 0.1;
    ship.player_y = 0.3;
    ship.hull = 1;
    ship.shield[SIDE_FRONT - 1] = -10.0;                                        // broken beyond one frame's recharge
    nav.enemies[0] = SpaceObject{0.1, 0.35, 0.0, 64, 64, 100, 100, 100, 4, 1};  // on the ship's nose
    stage.nav_frame = clock;
    frames_nav1(1);
    ASSERT_LE(ship.hull, 0) << "the ram destroyed the ship";
    settings.sfx_on = 1;
    // The log opens after the ram, so its first entry is the ship's explosion and not the sound of
    // the hit.
    SoundLog sounds;
    // The limit of 400 frames ends the loop even if the menu is never reached; the check of
    // game_state after it then fails.
    for (int frame = 0; frame < 400 && run.game_state == STATE_NAV1; frame++) {
      run_stage_step(STATE_NAV1, nullptr);
      ASSERT_EQ(progress.nav_complete, 0) << "frame " << frame;
    }
    EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
    ASSERT_FALSE(sounds.paths().empty());
    EXPECT_EQ(sounds.paths()[0], "./sfx/sfx_explosion.mp3");
    EXPECT_EQ(std::count(sounds.paths().begin(), sounds.paths().end(), "./sfx/sfx_voc_nav_completed.mp3"), 0);
  }
}

TEST_F(StageLoop, NoShotAndNoDamageGiveTheNoDamageBonusCountedInIn50Frames) {
  start_empty_nav1();
  frames_nav1(1501);
  ASSERT_EQ(progress.nav_complete, 1);
  const int before = flight.score;
  // With no shot fired there is nothing to divide by, and the accuracy is 0.0.
  EXPECT_EQ(nav_accuracy(), 0.0);
  frames_nav1(49);
  // The bonus is paid out at 20 points a frame: 49 frames give 980, and the 50th completes the
  // 1000.
  EXPECT_EQ(flight.score, before + 980);
  frames_nav1(1);
  EXPECT_EQ(flight.score, before + 1000);
  EXPECT_EQ(progress.bonus_countdown, 0);
  frames_nav1(20);
  EXPECT_EQ(flight.score, before + 1000) << "the bonus is added once";
}

// The bonus a NAV ends with, by hits, misses and the hull left.
struct BonusCase {
  int hits, misses, hull;
  int bonus;
};

// A full hull of 80 pays 1000. Accuracy pays 500 from 70% and 1000 from 90%: 7 hits and 3 misses
// with a full hull give 1500, 9 and 1 give 2000. The cases with 10000 shots sit just under the
// limits: 69.99% adds nothing and 89.99% adds 500 instead of 1000.
TEST_F(StageLoop, BonusTallyPaysForAccuracyAndAnUndamagedHull) {
  const BonusCase cases[] = {
      {0, 0, 80, 1000},    {7, 3, 80, 1500},      {9, 1, 80, 2000}, {6999, 3001, 80, 1000},
      {9, 1, 79, 1000},    {8999, 1001, 79, 500}, {1, 0, 80, 2000}, {0, 5, 1, 0},
  };
  for (const BonusCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hits << " hits, " << c.misses << " misses, hull "
                                    << c.hull);
    reset_game_state();
    start_empty_nav1();
    // Keeps the hull given by the case; otherwise the first step would initialise the ship anew.
    progress.flight_initialised = 1;
    ship.hull_max = 80;
    ship.hull = c.hull;
    progress.shots_hit = c.hits;
    progress.shots_missed = c.misses;
    stage.nav_frame = 1500;
    // One step wins the NAV and adds no points yet; the rest pay 20 each, so a bonus of 1500 takes
    // 1 + 75 steps.
    frames_nav1(1 + c.bonus / 20);
    EXPECT_EQ(flight.score, c.bonus);
    EXPECT_EQ(progress.bonus_countdown, 0);
  }
}

TEST_F(StageLoop, KillOfTheLastRaiderCompletesNav2InTheSameFrame) {
  start_nav2_in_view();
  aim_at_the_last_raider();
  settings.sfx_on = 1;
  SoundLog sounds;
  run_stage_step(STATE_NAV2, nullptr);
  EXPECT_EQ(sounds.paths(), (std::vector<std::string>{"./sfx/sfx_shield_2.wav", "./sfx/sfx_explosion.mp3",
                                                       "./sfx/sfx_voc_stage_completed.mp3"}));
  EXPECT_EQ(nav.player_shots[0].active, 0);
  EXPECT_EQ(progress.shots_hit, 1);
  EXPECT_EQ(flight.score, 500);
  EXPECT_EQ(progress.nav_complete, 1);
  // The kill takes the count from 1 to 0 and the win then sets it to -1. When the ship is lost in
  // the same frame it stays at 0, as the next test shows.
  EXPECT_EQ(nav.enemies_left, -1);
  EXPECT_EQ(run.banner_countdown, 200);
  EXPECT_EQ(run.gharn_destroyed, 0);
}

// The last raider shot down in the frame a rock rams the ship to pieces: the game is over, the
// stage is not won.
TEST_F(StageLoop, ShipLostAsTheLastRaiderDiesDoesNotCompleteNav2) {
  start_nav2_in_view();
  aim_at_the_last_raider();
  ship.hull = 1;
  ship.shield[SIDE_FRONT - 1] = -10.0;                                        // broken beyond one frame's recharge
  nav.enemies[0] = SpaceObject{0.1, 0.35, 0.0, 64, 64, 100, 100, 100, 4, 1};  // on the ship's nose
  settings.sfx_on = 1;
  SoundLog sounds;
  run_stage_step(STATE_NAV2, nullptr);
  // This check and the next make sure that both losses fell in this one step; without them the
  // test could pass without reaching the case it is about.
  ASSERT_LE(ship.hull, 0) << "the ram destroyed the ship";
  ASSERT_EQ(nav.enemies_left, 0) << "the shot destroyed the last raider";
  for (int frame = 0; frame < 400 && run.game_state == STATE_NAV2; frame++) {
    run_stage_step(STATE_NAV2, nullptr);
    ASSERT_EQ(progress.nav_complete, 0) << "frame " << frame;
  }
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
  EXPECT_EQ(std::count(sounds.paths().begin(), sounds.paths().end(), "./sfx/sfx_voc_stage_completed.mp3"), 0);
}

// Lost with a score, or the stage won: entered in the table only when flown without an assist.
TEST_F(StageLoop, AFlightFlownWithAnAssistEndsWithoutAnEntry) {
  const struct {
    Assists assists;
    bool entered;
  } cases[] = {
      {{0, GAME_SPEED_FULL}, true},
      {{1, GAME_SPEED_FULL}, false},
      {{0, GAME_SPEED_HALF}, false},
  };
  for (const bool won : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(won ? "won" : "lost") + ", hold " + std::to_string(c.assists.hold_to_fire) +
                   ", speed " + std::to_string(c.assists.game_speed));
      reset_game_state();
      const int state = won ? STATE_NAV2 : STATE_NAV1;
      if (won) {
        start_nav2_in_view();
        // These three values are what a won NAV 2 leaves behind, with the banner in its last
        // frame, so the flight ends at the menu almost at once.
        progress.nav_complete = 1;
        nav.enemies_left = -1;
        run.banner_countdown = 1;
      } else {
        start_empty_nav1();
        // The ship is initialised by this step, so the hull of 0 set next is kept and starts the
        // game-over countdown.
        frames_nav1(1);
        ship.hull = 0;
      }
      flight.assists = c.assists;
      flight.score = 500;
      for (int frame = 0; frame < 400 && run.game_state == state; frame++) run_stage_step(state, nullptr);
      EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
      // A score of 0 in the first place means that nothing was entered.
      EXPECT_EQ(highscore_score_at(0), c.entered ? 500 : 0);
    }
  }
}

TEST_F(StageLoop, OneShotOnARockAndTheRaiderDamagesBothAndIsRetired) {
  start_nav2_in_view();
  nav.enemies[0] = SpaceObject{0.38, 0.78, 0.0, 64, 64, 100, 100, 100, 4, 1};
  // The shot spans x 0.43 to 0.44 and y 0.79 to about 0.803, which lies over both the rock (from
  // 0.38, 0.78) and the raider (from 0.4, 0.8). It takes 25 from both and counts as two hits, so
  // it may be retired only after both have been tested.
  spawn_shot(PLAYER_SHOT_LIST, 5, 0.43, 0.79, 0.0, 0.0, 8, 8, 518, 25);
  run_stage_step(STATE_NAV2, nullptr);
  EXPECT_EQ(nav.enemies[0].hit_points, 75);
  EXPECT_EQ(nav.gharn_hull, 125);
  EXPECT_EQ(progress.shots_hit, 2);
  EXPECT_EQ(nav.player_shots[5].active, 0);
}

TEST_F(StageLoop, EnemyShotInFlightReplacesTheRamSideLeftForTheShieldFlash) {
  start_nav2_in_view();
  nav.enemies[0] = SpaceObject{0.1, 0.35, 0.0, 64, 64, 100, 100, 100, 4, 1};  // on the ship's nose
  run_stage_step(STATE_NAV2, nullptr);
  EXPECT_EQ(run.nav2_hit_side, SIDE_FRONT);
  EXPECT_EQ(nav.enemies[0].hit_points, 50);

  spawn_shot(ENEMY_SHOT_LIST, 0, 0.6, 0.5, 0.0, 0.0, 4, 8, 517, 20);  // far from the ship
  // The rock is put back with full hit points so that the second step rams the ship just as the
  // first did.
  nav.enemies[0].y = 0.35;
  nav.enemies[0].hit_points = 100;
  run_stage_step(STATE_NAV2, nullptr);
  // Again at 50, the rock did ram in this step, so the missing side below comes from the enemy
  // shot in flight and not from a missed ram.
  EXPECT_EQ(nav.enemies[0].hit_points, 50);
  EXPECT_EQ(run.nav2_hit_side, SIDE_NONE);
}

TEST_F(StageLoop, GameOverStopsCollisionsButNotTheFallingRocks) {
  start_nav2_in_view();
  flight.game_over = 1;
  // The rock lies on the ship and the shot on the raider, so either pair would collide in a
  // running game. The rock's speed of 0.01 takes it from 0.35 to 0.34.
  nav.enemies[0] = SpaceObject{0.1, 0.35, 0.01, 64, 64, 100, 100, 100, 4, 1};
  spawn_shot(PLAYER_SHOT_LIST, 0, 0.43, 0.79, 0.0, 0.0, 4, 8, 517, 20);
  run_stage_step(STATE_NAV2, nullptr);
  EXPECT_EQ(nav.enemies[0].hit_points, 100);
  EXPECT_DOUBLE_EQ(nav.enemies[0].y, 0.34);
  EXPECT_EQ(nav.gharn_hull, 150);
  EXPECT_EQ(nav.player_shots[0].active, 1);
}

// True when the first particle of a debris burst lies within one frame's flight of (x, y).
bool burst_near(int column, double x, double y) {
  // A column holds one burst; its first particle stands for the whole burst.
  const Particle& p = particle_at(ship_debris, 0, column);
  return std::fabs(p.x - x) <= 0.025 && std::fabs(p.y - y) <= 0.025;
}

TEST_F(StageLoop, SixShipExplosionsFillTheDebrisBursts0To4Then0) {
  start_nav2_in_view();
  // The middle of a 48-pixel craft is 24 pixels in: 24 / 800 = 0.03 across and 24 / 600 = 0.04 up.
  // It is worked out before the loop, which puts the raider back at the same place for every kill.
  const double raider_cx = nav.gharn_x + 0.03, raider_cy = nav.gharn_y + 0.04;
  for (int kill = 0; kill < 5; kill++) {
    nav.gharn_x = 0.4;
    nav.gharn_y = 0.8;
    nav.gharn_speed = 0.0;  // keep it where the burst is expected
    // A hull of 0 is enough for the step to destroy the raider; no shot is needed.
    nav.gharn_hull = 0;
    run_stage_step(STATE_NAV2, nullptr);
    // The ring names the burst to fill next: after the fifth kill it is back at 0, so the player's
    // ship below takes burst 0 again and leaves the ring at 1.
    EXPECT_EQ(run.ship_explosion_ring, (kill + 1) % 5);
    EXPECT_TRUE(burst_near(kill, raider_cx, raider_cy)) << "raider " << kill;
  }
  EXPECT_EQ(nav.enemies_left, 5);
  EXPECT_EQ(flight.score, 2500);

  ship.hull = 0;
  run_stage_step(STATE_NAV2, nullptr);
  EXPECT_EQ(flight.game_over, 1);
  EXPECT_EQ(run.ship_explosion_ring, 1);
  EXPECT_TRUE(burst_near(0, ship.player_x + 0.03, ship.player_y + 0.04)) << "the player's ship";
}

TEST_F(StageLoop, Nav1BannerHandsOverToNav2WhichIsSetUpBeforeItsFirstStep) {
  run.game_state = STATE_NAV1;
  display_frame();
  ASSERT_EQ(run.screen_loaded, 1);
  progress.nav_complete = 1;
  run.banner_countdown = 1;
  display_frame();
  EXPECT_EQ(run.game_state, STATE_NAV2);
  EXPECT_EQ(run.screen_loaded, 0);
  EXPECT_EQ(progress.nav_complete, 1) << "no step of NAV 2 ran in NAV 1's last frame";
  // The raiders are not counted out yet. A step of NAV 2 run now would see no enemies left and NAV
  // 1's win still standing, which is why the setup has to come first.
  EXPECT_EQ(nav.enemies_left, 0);
  display_frame();
  EXPECT_EQ(nav.enemies_left, 10);
  EXPECT_EQ(progress.nav_complete, 0);
  EXPECT_EQ(progress.flight_initialised, 1);
  EXPECT_DOUBLE_EQ(ship.player_y, 0.05);
}

// What the pilot had when NAV 1 ended: a hull so low that the energy cap holds the gun energy
// where it is and the shields do not recharge, so any fresh value would show.
TEST_F(StageLoop, Nav2StartsWithTheHullShieldsEnergyAndGunsNav1EndedWith) {
  run.selected_ship = SHIP_SARUNE;
  run.game_state = STATE_NAV1;
  display_frame();
  for (int i = 0; i < NAV1_ENEMY_COUNT; i++) nav.enemies[i].active = 0;
  ship.hull = 19;
  // Four different values, one of them below zero, so that swapped, clamped or refilled sides
  // would show.
  const double shields[4] = {150.0, 0.5, -1.0, 20.0};
  for (int side = 0; side < 4; side++) ship.shield[side] = shields[side];
  ship.gun_energy = 23.75;  // the cap of 100 energy at 19 of 80 hull
  flight.gun_mode = GUNS_LASER_ION;
  stage.nav_frame = 1500;
  // NAV 1 is won in the first of these frames and its banner takes 200 more, well within the limit
  // of 300.
  for (int frame = 0; frame < 300 && run.game_state == STATE_NAV1; frame++) display_frame();
  ASSERT_EQ(run.game_state, STATE_NAV2);
  display_frame();
  ASSERT_EQ(nav.enemies_left, 10) << "NAV 2 was set up";
  EXPECT_EQ(ship.hull, 19);
  EXPECT_EQ(ship.hull_max, 80);
  for (int side = 0; side < 4; side++) EXPECT_EQ(ship.shield[side], shields[side]) << "side " << side;
  // 100 * 19 / 80 is 23.75, which a double holds exactly, so no tolerance is needed.
  EXPECT_EQ(ship.gun_energy, 23.75);
  EXPECT_EQ(flight.gun_mode, GUNS_LASER_ION);
  EXPECT_DOUBLE_EQ(ship.player_x, 0.4);
  EXPECT_DOUBLE_EQ(ship.player_y, 0.05);
}

// Everything of a flight that moves or counts, as bytes to compare.
std::vector<unsigned char> world_snapshot() {
  std::vector<unsigned char> bytes;
  const auto add = [&bytes](const void* data, size_t size) {
    const auto* b = static_cast<const unsigned char*>(data);
    bytes.insert(bytes.end(), b, b + size);
  };
  // The whole arrays are copied, inactive slots included, so a shot or rock that appears or
  // vanishes shows as well as one that moves.
  add(nav.enemies, sizeof(SpaceObject) * MAX_ENEMY_COUNT);
  add(nav.player_shots, sizeof(Shot) * MAX_PLAYER_SHOTS);
  add(nav.enemy_shots, sizeof(Shot) * MAX_ENEMY_SHOTS);
  for (const ParticleSet* set : {&shield_sparks, &hit_sparks, &ship_debris, &rock_debris}) {
    add(set->particles, sizeof(Particle) * set->rows * set->columns);
  }
  const int counters[] = {stage.nav_frame,  flight.score, progress.shots_hit,
                          progress.shots_missed, ship.hull,    run.banner_countdown};
  add(counters, sizeof counters);
  const double places[] = {ship.player_x, ship.player_y, ship.gun_energy, ship.shield[0], stage.stage_title_fade};
  add(places, sizeof places);
  return bytes;
}

TEST_F(StageLoop, QuitPromptHoldsTheWorldStillAndNResumesItWhereItStopped) {
  run.game_state = STATE_NAV1;
  // RIGHT stays held and SPACE is tapped every 8th frame, 20 times in all, so the prompt opens on
  // a world with plenty in motion.
  control_key(Key::RIGHT, true);
  for (int frame = 0; frame < 160; frame++) {
    if (frame % 8 == 0) {
      control_key(Key::SPACE, true);
      control_key(Key::SPACE, false);
    }
    display_frame();
  }
  ASSERT_EQ(flight.game_over, 0);
  const std::vector<unsigned char> before = world_snapshot();
  const int clock = stage.nav_frame;

  take_move({Action::BACK, true});
  ASSERT_EQ(run.game_state, STATE_QUIT_PROMPT);
  for (int frame = 0; frame < 50; frame++) display_frame();
  EXPECT_TRUE(world_snapshot() == before);

  take_move({Action::NO, true});
  EXPECT_EQ(run.game_state, STATE_NAV1);
  display_frame();
  // Exactly one frame further: the 50 frames spent at the prompt are not made up for.
  EXPECT_EQ(stage.nav_frame, clock + 1);
}

}  // namespace
