#pragma once
// The game's keys as a replay names them: the keys the game acts on, as its key callbacks take
// them (the pads arrive as the same keys).

#include <optional>

#include "persist/replay_file.h"
#include "platform/keys.h"

// The replay's input for a key going down or up; none for a key the game does nothing with, and
// for the release of a key that acts only as it goes down.
std::optional<ReplayInput> replay_input_of(Key key, bool down);

// Hands a recorded input to the key callback that took it.
void take_replay_input(const ReplayInput& input);
