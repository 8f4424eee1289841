#pragma once
// The cockpit display along the right edge, and the one-line flight message.

#include "state/world.h"

void draw_hud();
// Replaces the message shown and restarts its timer; the text is cut to fit.
void show_flight_message(const char* text, int frames);