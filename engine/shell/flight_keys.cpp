#include "shell/flight_keys.h"

#include <cstdio>

#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "shell/flight_watch.h"
#include "shell/keys.h"
#include "shell/screen_table.h"
#include "state/run.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::settings;

namespace {

constexpr int GUN_MESSAGE_FRAMES = 50;
constexpr int SWITCH_MESSAGE_FRAMES = 100;
constexpr int VOLUME_MESSAGE_FRAMES = 120;

// G toggles laser and the ship's second gun; F selects both. Tessaline carries the neutron gun,
// the others the ion gun.
int second_gun() { return run.selected_ship == SHIP_TESSALINE ? GUN_NEUTRON : GUN_ION; }
int full_guns() { return run.selected_ship == SHIP_TESSALINE ? GUNS_LASER_NEUTRON : GUNS_LASER_ION; }

// The score goes to the table as it is, 0 included.
void record_lost_flight() { insert_highscore(flight.score, run.profile_name, run.selected_ship); }

void show_volume(const char* format, int volume) {
  char text[FLIGHT_MESSAGE_SIZE];
  std::snprintf(text, sizeof text, format, volume);
  show_flight_message(text, VOLUME_MESSAGE_FRAMES);
}

void toggle_sound() {
  settings.sfx_on = settings.sfx_on != 0 ? 0 : 1;
  show_flight_message(settings.sfx_on ? "Sound On" : "Sound Off", SWITCH_MESSAGE_FRAMES);
}

void toggle_music_in_flight() {
  toggle_music();
  show_flight_message(settings.music_on ? "Music On" : "Music Off", SWITCH_MESSAGE_FRAMES);
}

void step_sound_volume() {
  settings.sfx_volume = next_volume(settings.sfx_volume);
  show_volume("Sound Volume: %d", settings.sfx_volume);
}

void step_music_volume() {
  settings.music_volume = next_volume(settings.music_volume);
  apply_music_volume();
  show_volume("Music Volume: %d", settings.music_volume);
}

// Restarts the stage from NAV 1 with the same ship, without passing through the menu.
void restart_after_game_over() {
  if (flight.game_over != 1) return;
  record_lost_flight();
  reset_to_main_menu();
  run.game_state = STATE_NAV1;
  flight_watch->flight_restarted();
}

void flight_key(Key key) {
  switch (key) {
    case Key::ENTER:
      restart_after_game_over();
      break;
    case Key::ESC:
      open_quit_prompt();
      break;
    case Key::SPACE:
      if (progress.nav_complete == 0) fire_guns();
      break;
    case Key::F:
      flight.gun_mode = full_guns();
      show_flight_message("Full Guns selected", GUN_MESSAGE_FRAMES);
      break;
    case Key::G:
      flight.gun_mode = flight.gun_mode == GUN_LASER ? second_gun() : GUN_LASER;
      show_flight_message("Guns switched", GUN_MESSAGE_FRAMES);
      break;
    case Key::M:
      show_flight_message("No missiles available", GUN_MESSAGE_FRAMES);
      break;
    case Key::F5:
      toggle_sound();
      break;
    case Key::F6:
      toggle_music_in_flight();
      break;
    case Key::F7:
      step_sound_volume();
      break;
    case Key::F8:
      step_music_volume();
      break;
    case Key::LEFT:
      flight.steer_x = STEER_X_LEFT;
      break;
    case Key::RIGHT:
      flight.steer_x = STEER_X_RIGHT;
      break;
    case Key::UP:
      flight.steer_y = STEER_Y_UP;
      break;
    case Key::DOWN:
      flight.steer_y = STEER_Y_DOWN;
      break;
    default:
      break;
  }
}

// Arrow-key releases during the prompt were not seen, so N stops the steering.
void quit_prompt_key(Key key) {
  switch (key) {
    case Key::N:
      play_sound(CONFIRM_SOUND);
      run.game_state = run.resume_state;
      flight.steer_x = STEER_NONE;
      flight.steer_y = STEER_NONE;
      break;
    case Key::Y:
      play_sound(CONFIRM_SOUND);
      if (flight.game_over == 1) record_lost_flight();
      reset_to_main_menu();
      break;
    default:
      break;
  }
}

}  // namespace

void open_quit_prompt() {
  play_sound(CONFIRM_SOUND);
  run.resume_state = run.game_state;
  run.game_state = STATE_QUIT_PROMPT;
}

void flight_key_down(Key key) {
  const InputContext context = input_context();
  if (context == INPUT_FLIGHT) {
    flight_key(key);
  } else if (context == INPUT_QUIT_PROMPT) {
    quit_prompt_key(key);
  }
}

// Releasing one direction does not cancel the other direction of the same axis.
void flight_key_up(Key key) {
  if (input_context() != INPUT_FLIGHT) return;
  switch (key) {
    case Key::LEFT:
      if (flight.steer_x != STEER_X_RIGHT) flight.steer_x = STEER_NONE;
      break;
    case Key::RIGHT:
      if (flight.steer_x != STEER_X_LEFT) flight.steer_x = STEER_NONE;
      break;
    case Key::UP:
      if (flight.steer_y != STEER_Y_DOWN) flight.steer_y = STEER_NONE;
      break;
    case Key::DOWN:
      if (flight.steer_y != STEER_Y_UP) flight.steer_y = STEER_NONE;
      break;
    default:
      break;
  }
}
