#include "shell/game_exit.h"

#include "flight/stage_loop.h"
#include "media/sound_lib.h"
#include "persist/settings.h"
#include "platform/display_lost.h"
#include "platform/frame_clock.h"
#include "shell/flight_watch.h"
#include "shell/pad_input.h"
#include "shell/player_options.h"

namespace {

bool end_asked = false;
int exit_status = EXIT_STATUS_CLOSED;

int shut_down_on_display_loss() {
  shut_down();
  return EXIT_STATUS_DISPLAY_LOST;
}

}  // namespace

void end_game(int status) {
  if (!end_asked) exit_status = status;
  end_asked = true;
  leave_event_loop();
}

// A score is final once the ship is lost: a game ended during the game-over banner enters it as
// the banner's end would, before the settings that hold the table are saved.
int shut_down() {
  flight_watch->shut_down();
  if (game_over_countdown_running()) end_game_over();
  stop_pads();
  FSOUND_Close();
  save_settings();
  save_player_options();
  return exit_status;
}

void shut_down_when_display_lost() { when_display_lost(shut_down_on_display_loss); }
