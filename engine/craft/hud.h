#pragma once
// The cockpit display along the right edge, and the one-line flight message.

#include "state/world.h"

void draw_hud();
// The frame's change after the HUD is drawn: the time of a message shown counted down, the frame
// slid one step in (not once the NAV is won: the banner carries it out).
void advance_hud();
// Where the frame stands after this frame's slide.
double slid_hud_offset();
// Replaces the message shown and restarts its timer; the text is cut to fit.
void show_flight_message(const char* text, int frames);