#pragma once
// The cockpit display along the right edge, and the one-line flight message.

extern char flight_message[64];
extern int flight_message_timer;

void draw_hud();
void show_flight_message(const char* text, int frames);
