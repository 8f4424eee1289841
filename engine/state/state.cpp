/*
 * Defines the game's global state and the three resets, which differ in reach. The return to the
 * menu clears the flight and its progress; a new flight also clears the stage, the NAV, the ship
 * and the carried-over values of run; reset_game_state clears the whole run, sound, settings,
 * controls and random generator as well.
 */
#include "media/audio.h"
#include "media/random.h"
#include "persist/assists.h"
#include "persist/settings.h"
#include "state/bindings.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

namespace vya {

Run run;
Flight flight;
Stage stage;
Nav nav;
Progress progress;
PlayerShip ship;

}  // namespace vya

using vya::run;

namespace {
// The hook's default, so the call through it needs no null test.
void nothing() {}
const FlightEndHook NO_FLIGHT_END_HOOK{nothing};
}  // namespace

Backend<FlightEndHook> flight_end_hook(NO_FLIGHT_END_HOOK);

void reset_to_main_menu() {
  flight_end_hook->flight_ends();
  run.game_state = STATE_MAIN_MENU;
  run.screen_loaded = 0;
  run.main_menu_item = 1;
  vya::flight = {};
  vya::progress = {};
  music_started = 0;
}

void start_new_flight() {
  // Run is restored field by field from its own defaults, since assigning it whole would also
  // reset the screen, the selected ship and the menu cursors.
  const vya::Run fresh;
  vya::flight = {};
  vya::stage = {};
  vya::nav = {};
  vya::progress = {};
  vya::ship = {};
  run.nav1_hit_side = fresh.nav1_hit_side;
  run.nav2_hit_side = fresh.nav2_hit_side;
  run.shield_flash_side = fresh.shield_flash_side;
  run.gharn_heading_left = fresh.gharn_heading_left;
  run.gharn_fire_counter = fresh.gharn_fire_counter;
  run.hit_spark_ring = fresh.hit_spark_ring;
  run.shield_spark_ring = fresh.shield_spark_ring;
  run.rock_explosion_ring = fresh.rock_explosion_ring;
  run.ship_explosion_ring = fresh.ship_explosion_ring;
  // Set before they are read, but a flight's checksum sees them: nothing of the last flight stays.
  run.banner_countdown = fresh.banner_countdown;
  run.gharn_destroyed = fresh.gharn_destroyed;
  run.resume_state = fresh.resume_state;
}

void reset_game_state() {
  run = {};
  vya::flight = {};
  vya::stage = {};
  vya::nav = {};
  vya::progress = {};
  vya::ship = {};
  reset_audio_state();
  reset_settings();
  vya::bindings = default_bindings();
  vya::chosen_assists = {};
  reset_random_state();
}
