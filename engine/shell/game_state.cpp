/*
 * Holds the shell's state and resets it at two depths: the return to the main menu clears the
 * flight and its progress, while the full reset also clears the stage, the NAV, the ship and the
 * state other modules keep.
 */
#include "shell/game_state.h"

#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "media/audio.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "screens/intro.h"
#include "shell/random.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;

int game_state = STATE_INTRO;
int screen_loaded = 0;
int last_frame_time = 0;
const char* profile_name = "";
int main_menu_item = 1;
int settings_item = 1;
int stage1_unlocked = 1;
double credits_scroll = 0.0;
int restart_notice = 0;
int resume_state = 0;

void reset_to_main_menu() {
  game_state = STATE_MAIN_MENU;
  screen_loaded = 0;
  main_menu_item = 1;
  // The score goes with it, so it must be read before this point.
  flight = {};
  vya::progress = {};
  music_started = 0;
}

// These values repeat the initializers above: change both together, or a reset differs from a
// fresh start.
void reset_shell_state() {
  game_state = STATE_INTRO;
  screen_loaded = 0;
  last_frame_time = 0;
  profile_name = "";
  main_menu_item = 1;
  settings_item = 1;
  stage1_unlocked = 1;
  credits_scroll = 0.0;
  restart_notice = 0;
  resume_state = 0;
}

void reset_game_state() {
  reset_shell_state();
  vya::run = {};
  flight = {};
  vya::stage = {};
  nav = {};
  vya::progress = {};
  vya::ship = {};
  reset_player_state();
  reset_audio_state();
  reset_highscores();
  reset_settings();
  reset_intro_state();
  reset_random_state();
}
