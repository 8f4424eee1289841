#pragma once
// The player's recorded flights: replays/ in the working folder, beside settings.cfg. The last
// flight is always there as last.vyr; a flight that enters the highscore table is kept as well,
// named by its date and score, and of those only the ten best stay, so the folder never grows
// without end.
#include <string>

#include "persist/replay_file.h"

constexpr const char* REPLAY_FOLDER = "replays";
constexpr const char* LAST_REPLAY_FILE = "last.vyr";
// As many kept flights as the highscore table has places.
constexpr int KEPT_REPLAYS = 10;

// A replay of a flight starting now, by the running game, before any input.
Replay new_replay(std::uint32_t seed, int ship, const std::string& profile);

// The name a flight that entered the table is kept under, by its start in local time and its
// score: "2026-12-15_183005_score-012345.vyr". Names sort by date; a score below 0 counts as 0.
std::string kept_replay_name(const Replay& replay);

// Writes the replay as last.vyr in replays/ (made, private to the player, if missing), and when
// it entered the highscore table also under kept_replay_name, then removes the lowest-scoring
// kept flights beyond KEPT_REPLAYS (never the one just written, never a file not named as kept
// flights are). Each file is replaced whole. False when something was not saved: each file not
// saved is named in one line on standard error, with the reason.
bool save_replay(const Replay& replay, bool entered_table);
