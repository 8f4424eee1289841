#pragma once
// The moves of a tick's command in flight and in the quit question.

#include "persist/command.h"

void take_flight_move(const Move& move);

// Esc in flight: the question whether to quit, the flight held still behind it.
void open_quit_prompt();
