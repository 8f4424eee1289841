#pragma once
// Keys in flight and in the quit prompt. Called by the key callbacks there.

#include "platform/keys.h"

void flight_key_down(Key key);
void flight_key_up(Key key);

// Esc in flight: the question whether to quit, the flight held still behind it.
void open_quit_prompt();
