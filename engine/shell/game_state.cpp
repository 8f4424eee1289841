#include "shell/game_state.h"

#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/player_ship.h"
#include "flight/world.h"
#include "media/audio.h"

int game_state = STATE_INTRO;
int screen_loaded = 0;
int last_frame_time = 0;
const char* profile_name = "";
int main_menu_item = 1;
int settings_item = 1;
int stage1_unlocked = 1;
double credits_scroll = 0.0;
double hud_offset = HUD_START_OFFSET;
int restart_notice = 0;
int resume_state = 0;

void reset_to_main_menu() {
  game_state = STATE_MAIN_MENU;
  screen_loaded = 0;
  main_menu_item = 1;
  flight_initialised = 0;
  steer_x = 0;
  steer_y = 0;
  game_over = 0;
  score = 0;
  nav_complete = 0;
  gun_mode = 0;
  music_started = 0;
  flight_message_timer = 0;
  hud_offset = HUD_START_OFFSET;
  shots_hit = 0;
  shots_missed = 0;
  bonus_countdown = 0;
  bonus_awarded = 0;
}

void reset_shell_state() {
  game_state = STATE_INTRO;
  screen_loaded = 0;
  last_frame_time = 0;
  profile_name = "";
  main_menu_item = 1;
  settings_item = 1;
  stage1_unlocked = 1;
  credits_scroll = 0.0;
  hud_offset = HUD_START_OFFSET;
  restart_notice = 0;
  resume_state = 0;
}
