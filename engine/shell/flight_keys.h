#pragma once
// Keys in flight (2..98) and in the quit prompt. Called by the keyboard callbacks for those states.

void flight_key(unsigned char key);
void flight_special_key_down(int key);
void flight_special_key_up(int key);
