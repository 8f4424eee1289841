#include "shell/game_state.h"

#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "flight/world.h"
#include "media/audio.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "screens/intro.h"
#include "shell/flight_recorder.h"
#include "shell/random.h"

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
  recorder_flight_ended();
  game_state = STATE_MAIN_MENU;
  screen_loaded = 0;
  main_menu_item = 1;
  flight_initialised = 0;
  steer_x = STEER_NONE;
  steer_y = STEER_NONE;
  game_over = 0;
  score = 0;
  nav_complete = 0;
  gun_mode = GUN_LASER;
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

void reset_game_state() {
  reset_shell_state();
  reset_world_state();
  reset_player_state();
  reset_gharn_state();
  reset_gun_state();
  reset_hud_state();
  park_particles();
  reset_audio_state();
  reset_highscores();
  reset_settings();
  reset_intro_state();
  reset_random_state();
  reset_recorder();
}
