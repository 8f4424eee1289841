#pragma once
// The cockpit display along the right edge, and the one-line flight message.

constexpr int FLIGHT_MESSAGE_SIZE = 64;

extern char flight_message[FLIGHT_MESSAGE_SIZE];
extern int flight_message_timer;

void draw_hud();
// Replaces the message shown and restarts its timer; the text is cut to fit.
void show_flight_message(const char* text, int frames);
// Program-start values: no message.
void reset_hud_state();
