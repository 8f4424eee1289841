/*
 * Checks which global variables a return to the main menu resets and which it must leave alone.
 * Both tests first fill the globals with unusual values, then call reset_to_main_menu and compare.
 * The globals outlive a test, so this filling also makes the tests independent of their order. A
 * variable newly added to the reset belongs in the filling step and in one of the two lists of
 * expectations.
 */
#include <gtest/gtest.h>

#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/player_ship.h"
#include "media/audio.h"
#include "persist/settings.h"
#include "state/run.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::settings;

// Everything a flight leaves behind, set to values no reset would give.
static void dirty_every_variable() {
  run.game_state = STATE_QUIT_PROMPT;
  run.screen_loaded = 1;
  run.main_menu_item = 5;
  progress.flight_initialised = 1;
  flight.steer_x = 2;
  flight.steer_y = 1;
  flight.game_over = 1;
  flight.score = 4321;
  progress.nav_complete = 1;
  flight.gun_mode = GUNS_LASER_ION;
  music_started = 1;
  flight.flight_message_timer = 33;
  flight.hud_offset = 0.7;
  progress.shots_hit = 9;
  progress.shots_missed = 4;
  progress.bonus_countdown = 480;
  progress.bonus_awarded = 1;
  run.selected_ship = SHIP_TESSALINE;
  run.settings_item = 4;
  run.stage1_unlocked = 1;
  run.credits_scroll = 0.9;
  run.resume_state = STATE_NAV2;
  settings.sfx_volume = 7;
}

TEST(ResetToMainMenu, SetsTheMenuAndFlightVariables) {
  dirty_every_variable();
  reset_to_main_menu();
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
  EXPECT_EQ(run.screen_loaded, 0);
  // The menu cursor returns to 1, not to zero like most of the others.
  EXPECT_EQ(run.main_menu_item, 1);
  EXPECT_EQ(progress.flight_initialised, 0);
  EXPECT_EQ(flight.steer_x, 0);
  EXPECT_EQ(flight.steer_y, 0);
  EXPECT_EQ(flight.game_over, 0);
  EXPECT_EQ(flight.score, 0);
  EXPECT_EQ(progress.nav_complete, 0);
  EXPECT_EQ(flight.gun_mode, 0);
  EXPECT_EQ(music_started, 0);
  EXPECT_EQ(flight.flight_message_timer, 0);
  // Exact comparison of a double works here because the value is assigned, not calculated.
  EXPECT_EQ(flight.hud_offset, 0.26);
  EXPECT_EQ(progress.shots_hit, 0);
  EXPECT_EQ(progress.shots_missed, 0);
  EXPECT_EQ(progress.bonus_countdown, 0);
  EXPECT_EQ(progress.bonus_awarded, 0);
}

// These values must still be exactly those set by dirty_every_variable, so a reset that cleared
// whole structures would fail here.
TEST(ResetToMainMenu, LeavesShipCursorsCreditsResumeStateAndSettingsAlone) {
  dirty_every_variable();
  reset_to_main_menu();
  EXPECT_EQ(run.selected_ship, SHIP_TESSALINE);
  EXPECT_EQ(run.settings_item, 4);
  EXPECT_EQ(run.stage1_unlocked, 1);
  EXPECT_EQ(run.credits_scroll, 0.9);
  EXPECT_EQ(run.resume_state, STATE_NAV2);
  EXPECT_EQ(settings.sfx_volume, 7);
}
