#pragma once
// Keys in flight and in the quit prompt. Called by the keyboard callbacks there.

void flight_key(unsigned char key);
void flight_special_key_down(int key);
void flight_special_key_up(int key);

// Esc in flight: the question whether to quit, the flight held still behind it.
void open_quit_prompt();
