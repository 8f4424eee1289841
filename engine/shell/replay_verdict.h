#pragma once
// What `vya-replay --verify` prints: one JSON object on one line, for another program (a shared
// board) to read. The ending it gives (score, hull, frames, NAV reached, shots and hits) is the
// playback's own, never the file's; the digest names the flight (persist/replay_file.h).

#include <string>

#include "persist/replay_file.h"
#include "shell/flight_playback.h"

// A file that cannot be played (status 2): why, and what its first lines gave (the format, and for
// other rules the rules and the game).
std::string unplayable_verdict(const ReplayRead& read);

// A file played to its end (status 0) or until it went otherwise (status 3, and the frame where).
std::string playback_verdict(const Replay& replay, const PlaybackEnd& end);
