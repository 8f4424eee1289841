#pragma once
// The game's key codes as a replay names them: the keys the game acts on, as its key callbacks
// take them (the pads arrive as the same keys). A letter is the same key in either case.

#include <optional>

#include "persist/replay_file.h"

// The replay's key for a key the game took; none for a key the game does nothing with.
std::optional<ReplayKey> replay_key_of_char(unsigned char key);
std::optional<ReplayKey> replay_key_of_special(int key);

// Hands a recorded input to the key callback that took it.
void take_replay_input(const ReplayInput& input);
