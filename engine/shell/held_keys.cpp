#include "shell/held_keys.h"

#include <GL/freeglut.h>

#include <bitset>

#include "shell/game_window.h"
#include "shell/keys.h"

namespace {

// The toolkit's special key codes run below 256.
constexpr int SPECIAL_KEY_CODES = 256;

std::bitset<KEY_SOURCE_COUNT> holders[SPECIAL_KEY_CODES];

bool known(int key) { return key >= 0 && key < SPECIAL_KEY_CODES; }

}  // namespace

void press_special_key(int key, KeySource source) {
  if (!known(key)) return;
  const bool was_held = holders[key].any();
  holders[key].set(source);
  if (!was_held) on_special_key_down(key, 0, 0);
}

void release_special_key(int key, KeySource source) {
  if (!known(key) || !holders[key].test(source)) return;
  holders[key].reset(source);
  if (holders[key].none()) on_special_key_up(key, 0, 0);
}

void release_held_keys() {
  for (int key = 0; key < SPECIAL_KEY_CODES; ++key) {
    if (holders[key].none()) continue;
    holders[key].reset();
    on_special_key_up(key, 0, 0);
  }
}

void on_keyboard_key(unsigned char key, int x, int y) {
  if (key == KEY_ENTER && (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0) {
    toggle_full_screen();
    return;
  }
  on_key(key, x, y);
}

void on_keyboard_special_down(int key, int, int) {
  if (key == GLUT_KEY_F11) {
    toggle_full_screen();
    return;
  }
  press_special_key(key, FROM_KEYBOARD);
}

void on_keyboard_special_up(int key, int, int) { release_special_key(key, FROM_KEYBOARD); }
