#pragma once
// Whoever follows the flights as they are flown: in the game the recorder, which writes each
// flight to replays/ (shell/flight_recorder.h); in vya-replay the playback, which gives the game a
// recorded flight's commands (shell/flight_playback.h). Each program puts its own in at start-up
// and nothing puts in another, so a playback never records: its table has nothing that writes.

#include "persist/command.h"
#include "platform/backend.h"

struct FlightWatch {
  // A flight started afresh from seed (shell/flight_start.h): the ship selection entered, or
  // by_restart once the ship was lost, the restart's CONFIRM then the new flight's first move.
  void (*flight_started)(unsigned seed, bool by_restart);
  // The ship selection left for the menu: the flight that began there was never flown.
  void (*flight_left)();
  // At the command point before each tick, the player's command in hand: a playback puts the
  // recorded moves in its place. False: no tick runs (a playback that has ended).
  bool (*command_due)(Command& command);
  // Each move of the command, before the game acts on it.
  void (*move)(const Move& move);
  // Once the command is taken, as the tick begins; false when it is not to run at all.
  bool (*tick_begins)();
  // As the game shuts down.
  void (*shut_down)();
};

// The standard one takes no notice and runs every tick.
extern Backend<FlightWatch> flight_watch;
