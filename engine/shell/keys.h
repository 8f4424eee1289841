#pragma once
// The game's key callbacks, on the game's own keys (platform/keys.h) from the keyboard and the
// pads alike. Every key acts as it goes down; only the arrows in flight act as they go up as well.
// Menu keys are handled here; flight and quit-prompt keys in flight_keys.

#include "platform/keys.h"

// One volume step up, 1 after 9 (settings.h); a value outside 1..9 also comes back to 1.
int next_volume(int volume);

void on_key_down(Key key);
void on_key_up(Key key);

// Esc on a menu screen: back to the main menu, the credits' song stopped and their scroll reset.
void leave_to_main_menu();
