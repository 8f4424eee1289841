#include "media/audio.h"
#include "media/random.h"
#include "persist/settings.h"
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

void reset_to_main_menu() {
  run.game_state = STATE_MAIN_MENU;
  run.screen_loaded = 0;
  run.main_menu_item = 1;
  vya::flight = {};
  vya::progress = {};
  music_started = 0;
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
  reset_random_state();
}
