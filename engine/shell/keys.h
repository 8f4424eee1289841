#pragma once
// The game's rules for each move of a tick's command (persist/command.h): the menus' here, the
// flight's and the quit question's in flight_keys, the controls screen's in controls_menu.

#include "persist/command.h"

// One volume step up, 1 after 9 (settings.h); a value outside 1..9 also comes back to 1.
int next_volume(int volume);

// One move, as the game takes it where the player is.
void take_move(const Move& move);

// Esc on a menu screen: back to the main menu, the credits' song stopped and their scroll reset.
void leave_to_main_menu();

