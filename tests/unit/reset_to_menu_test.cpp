#include <gtest/gtest.h>

#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/player_ship.h"
#include "flight/world.h"
#include "media/audio.h"
#include "persist/settings.h"
#include "shell/game_state.h"

// Everything a flight leaves behind, set to values no reset would give.
static void dirty_every_variable() {
  game_state = STATE_QUIT_PROMPT;
  screen_loaded = 1;
  main_menu_item = 5;
  flight_initialised = 1;
  steer_x = 2;
  steer_y = 1;
  game_over = 1;
  score = 4321;
  nav_complete = 1;
  gun_mode = GUNS_LASER_ION;
  music_started = 1;
  flight_message_timer = 33;
  hud_offset = 0.7;
  shots_hit = 9;
  shots_missed = 4;
  bonus_countdown = 480;
  bonus_awarded = 1;
  selected_ship = SHIP_TESSALINE;
  settings_item = 4;
  stage1_unlocked = 1;
  credits_scroll = 0.9;
  resume_state = STATE_NAV2;
  sfx_volume = 7;
}

TEST(ResetToMainMenu, SetsTheMenuAndFlightVariables) {
  dirty_every_variable();
  reset_to_main_menu();
  EXPECT_EQ(game_state, STATE_MAIN_MENU);
  EXPECT_EQ(screen_loaded, 0);
  EXPECT_EQ(main_menu_item, 1);
  EXPECT_EQ(flight_initialised, 0);
  EXPECT_EQ(steer_x, 0);
  EXPECT_EQ(steer_y, 0);
  EXPECT_EQ(game_over, 0);
  EXPECT_EQ(score, 0);
  EXPECT_EQ(nav_complete, 0);
  EXPECT_EQ(gun_mode, 0);
  EXPECT_EQ(music_started, 0);
  EXPECT_EQ(flight_message_timer, 0);
  EXPECT_EQ(hud_offset, 0.26);
  EXPECT_EQ(shots_hit, 0);
  EXPECT_EQ(shots_missed, 0);
  EXPECT_EQ(bonus_countdown, 0);
  EXPECT_EQ(bonus_awarded, 0);
}

TEST(ResetToMainMenu, LeavesShipCursorsCreditsResumeStateAndSettingsAlone) {
  dirty_every_variable();
  reset_to_main_menu();
  EXPECT_EQ(selected_ship, SHIP_TESSALINE);
  EXPECT_EQ(settings_item, 4);
  EXPECT_EQ(stage1_unlocked, 1);
  EXPECT_EQ(credits_scroll, 0.9);
  EXPECT_EQ(resume_state, STATE_NAV2);
  EXPECT_EQ(sfx_volume, 7);
}
