#include "shell/flight_keys.h"

#include <cstdio>

#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/player_ship.h"
#include "flight/flight_score.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "persist/settings.h"
#include "shell/flight_start.h"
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
void record_lost_flight() { offer_flight_score(); }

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
  begin_flight(true);
}

void flight_move_down(Action action) {
  switch (action) {
    case Action::CONFIRM:
      restart_after_game_over();
      break;
    case Action::FIRE:
      if (progress.nav_complete == 0) fire_guns();
      break;
    case Action::FULL_GUNS:
      flight.gun_mode = full_guns();
      show_flight_message("Full Guns selected", GUN_MESSAGE_FRAMES);
      break;
    case Action::SWITCH_GUNS:
      flight.gun_mode = flight.gun_mode == GUN_LASER ? second_gun() : GUN_LASER;
      show_flight_message("Guns switched", GUN_MESSAGE_FRAMES);
      break;
    case Action::MISSILES:
      show_flight_message("No missiles available", GUN_MESSAGE_FRAMES);
      break;
    case Action::SOUND:
      toggle_sound();
      break;
    case Action::MUSIC:
      toggle_music_in_flight();
      break;
    case Action::SOUND_VOLUME:
      step_sound_volume();
      break;
    case Action::MUSIC_VOLUME:
      step_music_volume();
      break;
    case Action::LEFT:
      flight.steer_x = STEER_X_LEFT;
      break;
    case Action::RIGHT:
      flight.steer_x = STEER_X_RIGHT;
      break;
    case Action::UP:
      flight.steer_y = STEER_Y_UP;
      break;
    case Action::DOWN:
      flight.steer_y = STEER_Y_DOWN;
      break;
    default:
      break;
  }
}

// Releasing one direction does not cancel the other direction of the same axis.
void flight_move_up(Action action) {
  switch (action) {
    case Action::LEFT:
      if (flight.steer_x != STEER_X_RIGHT) flight.steer_x = STEER_NONE;
      break;
    case Action::RIGHT:
      if (flight.steer_x != STEER_X_LEFT) flight.steer_x = STEER_NONE;
      break;
    case Action::UP:
      if (flight.steer_y != STEER_Y_DOWN) flight.steer_y = STEER_NONE;
      break;
    case Action::DOWN:
      if (flight.steer_y != STEER_Y_UP) flight.steer_y = STEER_NONE;
      break;
    default:
      break;
  }
}

// Arrow-key releases during the prompt were not seen, so N stops the steering.
void quit_prompt_move(Action action) {
  switch (action) {
    case Action::NO:
      play_sound(CONFIRM_SOUND);
      run.game_state = run.resume_state;
      flight.steer_x = STEER_NONE;
      flight.steer_y = STEER_NONE;
      break;
    case Action::YES:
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

// In flight every move acts as it goes down and the steering as it goes up too; the quit question
// takes only its answers.
void take_flight_move(const Move& move) {
  const InputContext context = input_context();
  if (context == INPUT_FLIGHT) {
    if (move.down) {
      flight_move_down(move.action);
    } else {
      flight_move_up(move.action);
    }
  } else if (context == INPUT_QUIT_PROMPT && move.down) {
    quit_prompt_move(move.action);
  }
}
