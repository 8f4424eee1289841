#pragma once
// Whoever follows the flights as they are flown: in the game the recorder, which writes each
// flight to replays/ (shell/flight_recorder.h); in vya-replay the playback, which hands a
// recorded flight's keys to the game (shell/flight_playback.h). Each program puts its own in at
// start-up and nothing puts in another, so a playback never records: its table has nothing that
// writes.

#include "platform/backend.h"
#include "platform/keys.h"

struct FlightWatch {
  // The key hooks run before the key is acted on.
  void (*screen_entered)(int state);
  void (*flight_restarted)();
  void (*key)(Key key, bool down);
  // At the start of each frame; false when the frame is not to run at all.
  bool (*frame_begins)();
  // As the game shuts down.
  void (*shut_down)();
};

// The standard one takes no notice and runs every frame.
extern Backend<FlightWatch> flight_watch;

// Puts the game where a flight starts: nothing of an earlier flight, and the stars and the random
// numbers from seed, so a flight depends on its seed, its ship and its keys alone.
void start_flight_afresh(unsigned seed);
