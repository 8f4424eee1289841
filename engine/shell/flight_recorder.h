#pragma once
// Every flight is recorded as it is flown, and a recorded flight is played back through the same
// hooks, so both count frames and end a flight in one way.
//
// A recording starts as the ship selection is entered: the flight gets a seed of its own (VYA_SEED's
// number, else the clock), the stars are laid out afresh from it and every value that used to
// carry over from the last flight starts afresh, so the flight depends on the seed, the ship and
// the keys alone. Each key the game takes is noted with the number of frames run since the start.
// The flight ends as it returns to the main menu, or as the player restarts after losing the ship
// (the restart begins a new recording); it is then saved in replays/ (persist/replay_folder.h).
// Leaving the ship selection with Esc saves nothing; a game shut down in flight saves last.vyr as
// if the player had quit at that moment (Esc and Y after the last frame).

#include <string>

#include "persist/replay_file.h"
#include "platform/keys.h"

// From now on the state's flight-end hook tells the recorder as a flight ends (state/run.h).
void start_recorder();

// The game's hooks. The key hooks run before the key is acted on.
void recorder_screen_entered(int state);
void recorder_flight_restarted();
void recorder_key(Key key, bool down);
// At the start of each frame.
void recorder_frame_begins();
void recorder_shut_down();

// How a playback ended.
constexpr int PLAYBACK_SAME_ENDING = 0;
constexpr int PLAYBACK_DIFFERENT_ENDING = 3;
struct PlaybackEnd {
  bool ended = false;
  int status = PLAYBACK_SAME_ENDING;
  std::string difference;  // for a different ending: what differs, one line
};

// Puts the game where the recording started (the ship selection, the replay's ship and seed);
// from now on each frame first takes the inputs recorded before it. The main loop is asked to
// end once the flight has ended, or when it has not ended by the replay's last frame.
void start_playback(const Replay& replay);
// Ends a playback early (Esc, the window closed) as a playback of the same ending.
void end_playback();
const PlaybackEnd& playback_end();
