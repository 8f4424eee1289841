#pragma once
// The keyboard callbacks. Menu keys are handled here; flight and quit-prompt keys in flight_keys.

constexpr unsigned char KEY_ENTER = 13;
constexpr unsigned char KEY_ESC = 27;
constexpr unsigned char KEY_SPACE = 32;

// One volume step up, 1 after 9 (settings.h); a value outside 1..9 also comes back to 1.
int next_volume(int volume);

void on_key(unsigned char key, int x, int y);
void on_special_key_down(int key, int x, int y);
void on_special_key_up(int key, int x, int y);

// Esc on a menu screen: back to the main menu, the credits' song stopped and their scroll reset.
void leave_to_main_menu();

