#pragma once
// A recorded flight played back: the game put where the recording started, then each tick's
// command is the one recorded for it, taken by the game as the player's commands are. The
// playback runs exactly the recorded frames: it ends where the flight ended, whatever ended it (a
// quit, the end of NAV 2, a restart once the ship was lost), or after the recording's last frame
// if the flight has not ended by then; no frame runs after that. It follows the flights in place
// of the recorder (shell/flight_watch.h), so nothing is recorded and nothing written. Where the
// recording holds a checksum of the game's state, the playback's state must have the same, or it
// ends there as a different flight; a file of today's format has one at its last frame, so its
// ending is checked as any tick is. The checksum is the one of the file's format.

#include <cstdint>
#include <string>

#include "persist/replay_file.h"

// What the playback itself came to as it ended, whatever the file says.
struct PlaybackFigures {
  int ship = 0;  // the fighter flown
  Assists assists;
  int score = 0;
  int hull = 0;
  std::uint32_t frames = 0;  // frames run
  int nav_reached = 1;       // the NAV flown (or about to be) as it ended: 1 or 2
  bool stage_completed = false;
  int shots_fired = 0;  // the player's, over the whole flight
  int hits = 0;
};

// How a playback ended.
constexpr int PLAYBACK_SAME_ENDING = 0;
constexpr int PLAYBACK_DIFFERENT_ENDING = 3;
struct PlaybackEnd {
  bool ended = false;
  int status = PLAYBACK_SAME_ENDING;
  std::string difference;  // for a different ending: what differs and where, one line
  PlaybackFigures figures;
};

// Puts the game in the ship selection with the replay's ship, seed and assists, and from now on
// plays the replay's commands. on_end (if any) is called once, as the playback ends, from within a frame or a
// key callback: the program's entry leaves its main loop there.
void start_playback(const Replay& replay, void (*on_end)());
// Ends a playback early (Esc, the window closed) as a playback of the same ending.
void end_playback();
const PlaybackEnd& playback_end();
