#pragma once
// The toolkit's keyboard callbacks: its keys become the game's own (platform/keys.h) for the one
// path to the game (shell/controls.h). F11 and Alt+Enter switch full screen on or off for this run
// and go no further. A character key has no release of its own here: it goes down and up at once.

void on_keyboard_key(unsigned char key, int x, int y);
void on_keyboard_special_down(int key, int x, int y);
void on_keyboard_special_up(int key, int x, int y);
