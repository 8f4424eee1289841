#pragma once
// The keyboard callbacks. Menu keys are handled here; flight and quit-prompt keys in flight_keys.

constexpr unsigned char KEY_ENTER = 13;
constexpr unsigned char KEY_ESC = 27;
constexpr unsigned char KEY_SPACE = 32;

void on_key(unsigned char key, int x, int y);
void on_special_key_down(int key, int x, int y);
void on_special_key_up(int key, int x, int y);

// Leaves the game from the main menu: sound library closed, settings saved, exit status 1.
[[noreturn]] void quit_from_main_menu();
