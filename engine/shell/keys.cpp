#include "shell/keys.h"


#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "persist/settings.h"
#include "shell/controls_menu.h"
#include "shell/flight_keys.h"
#include "shell/flight_start.h"
#include "shell/flight_watch.h"
#include "shell/game_exit.h"
#include "shell/screen_table.h"
#include "state/run.h"

using vya::run;
using vya::settings;

namespace {

// The flight keys also run the quit prompt, which keeps the flight's state behind it.
bool flight_keys_apply() {
  const InputContext context = input_context();
  return context == INPUT_FLIGHT || context == INPUT_QUIT_PROMPT;
}

// value + step, wrapped round into first..last.
int cycle(int value, int step, int first, int last) {
  const int next = value + step;
  if (next < first) return last;
  if (next > last) return first;
  return next;
}

// The ship selection is where a flight starts.
void enter_screen(int state) {
  run.game_state = state;
  run.screen_loaded = 0;
  if (state == STATE_SHIP_SELECT) begin_flight(false);
}

void enter_in_main_menu() {
  static const int target_of_item[] = {0, STATE_SHIP_SELECT, STATE_STAGE_SELECT, STATE_SETTINGS,
                                       STATE_HIGHSCORES, STATE_CREDITS};
  // No confirm sound: the game ends once this key is done.
  if (run.main_menu_item == MENU_EXIT) end_game(EXIT_STATUS_MENU);
  if (run.main_menu_item < MENU_START_GAME || run.main_menu_item > MENU_CREDITS) return;
  play_sound(CONFIRM_SOUND);
  enter_screen(target_of_item[run.main_menu_item]);
  if (run.main_menu_item == MENU_CREDITS) music_started = 0;
}

// Each change comes before its confirm sound, so switching sound off is silent and a new
// sound volume is heard at once; the music volume step is heard in the song instead.
void enter_in_settings() {
  switch (run.settings_item) {
    case SETTINGS_SOUND:
      settings.sfx_on = settings.sfx_on == 0 ? 1 : 0;
      break;
    case SETTINGS_MUSIC:
      toggle_music();
      break;
    case SETTINGS_SOUND_VOLUME:
      settings.sfx_volume = next_volume(settings.sfx_volume);
      break;
    case SETTINGS_MUSIC_VOLUME:
      settings.music_volume = next_volume(settings.music_volume);
      apply_music_volume();
      return;
    case SETTINGS_VIDEO:
      settings.fullscreen = settings.fullscreen == 1 ? 0 : 1;
      run.restart_notice = 1;
      break;
    case SETTINGS_CONTROLS:
      play_sound(CONFIRM_SOUND);
      enter_controls_screen();
      return;
    default:
      return;
  }
  play_sound(CONFIRM_SOUND);
}

void enter_key() {
  switch (run.game_state) {
    case STATE_MAIN_MENU:
      enter_in_main_menu();
      break;
    case STATE_SETTINGS:
      enter_in_settings();
      break;
    case STATE_SHIP_SELECT:
      play_sound(CONFIRM_SOUND);
      enter_screen(STATE_NAV1);
      music_started = 0;
      break;
    case STATE_STAGE_SELECT:
      play_sound(CONFIRM_SOUND);
      enter_screen(STATE_SHIP_SELECT);
      break;
    default:
      break;
  }
}

void escape_key() {
  const Screen* screen = screen_of(run.game_state);
  if (screen && screen->escape) screen->escape();
}

void move_cursor(int& item, int step, int first, int last) {
  item = cycle(item, step, first, last);
  play_sound(CURSOR_SOUND);
}

// Up and down move a menu cursor: up is the step back.
int vertical_step(Action action) {
  if (action == Action::UP) return -1;
  if (action == Action::DOWN) return 1;
  return 0;
}

int horizontal_step(Action action) {
  if (action == Action::LEFT) return -1;
  if (action == Action::RIGHT) return 1;
  return 0;
}

void menu_direction(Action action) {
  const int vertical = vertical_step(action);
  const int horizontal = horizontal_step(action);
  switch (run.game_state) {
    case STATE_MAIN_MENU:
      if (vertical != 0) move_cursor(run.main_menu_item, vertical, 1, MAIN_MENU_ITEM_COUNT);
      break;
    case STATE_SETTINGS:
      if (vertical != 0) move_cursor(run.settings_item, vertical, 1, SETTINGS_ITEM_COUNT);
      break;
    case STATE_SHIP_SELECT:
      if (horizontal != 0) move_cursor(run.selected_ship, horizontal, 0, SELECTABLE_SHIP_COUNT - 1);
      break;
    case STATE_STAGE_SELECT:
      // One stage only: the cursor answers but has nowhere to go.
      if (vertical != 0) play_sound(CURSOR_SOUND);
      break;
    default:
      break;
  }
}

}  // namespace

// A ship selection left unflown ends the flight that began there.
void leave_to_main_menu() {
  if (run.game_state == STATE_CREDITS) music_started = 0;
  if (run.game_state == STATE_SHIP_SELECT) flight_watch->flight_left();
  play_sound(CONFIRM_SOUND);
  enter_screen(STATE_MAIN_MENU);
  run.credits_scroll = 0.0;
}

// BACK is the screen's own (the quit question in flight); in flight and in the quit question the
// flight's rules take every other move; in the menus CONFIRM chooses and the directions move.
void take_move(const Move& move) {
  if (waiting_for_binding()) return;
  if (move.action == Action::BACK) {
    if (move.down) escape_key();
  } else if (run.game_state == STATE_CONTROLS) {
    take_controls_move(move);
  } else if (flight_keys_apply()) {
    take_flight_move(move);
  } else if (move.down && move.action == Action::CONFIRM) {
    enter_key();
  } else if (move.down) {
    menu_direction(move.action);
  }
}

int next_volume(int volume) {
  const int next = volume + 1;
  return next > VOLUME_STEP_MAX || next < VOLUME_STEP_MIN ? VOLUME_STEP_MIN : next;
}
