#include "shell/tick_command.h"

#include "shell/controls.h"
#include "shell/flight_watch.h"
#include "shell/keys.h"

namespace {

// Each move is told to the flight watch (the recorder notes it) before the game acts on it.
void take(const Move& move) {
  flight_watch->move(move);
  take_move(move);
}

}  // namespace

bool take_tick_command() {
  Command recorded;
  if (!flight_watch->command_due(recorded)) return false;
  for (int i = 0; i < recorded.count; ++i) take(recorded.moves[i]);
  take_control_moves(recorded.count, take);
  return flight_watch->tick_begins();
}
