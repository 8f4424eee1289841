#include "shell/tick_command.h"

#include "shell/flight_watch.h"
#include "shell/keys.h"

namespace {
Command given;
}  // namespace

void give_move(const Move& move) { given.add(move); }

void drop_given_moves() { given.count = 0; }

bool take_tick_command() {
  Command command = given;
  given.count = 0;
  if (!flight_watch->command_due(command)) return false;
  for (int i = 0; i < command.count; ++i) {
    flight_watch->move(command.moves[i]);
    take_move(command.moves[i]);
  }
  return flight_watch->tick_begins();
}
