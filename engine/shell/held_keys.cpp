#include "shell/held_keys.h"

#include <bitset>

#include "shell/game_window.h"
#include "shell/keys.h"

namespace {

std::bitset<KEY_SOURCE_COUNT> holders[KEY_COUNT];

bool known(Key key) { return key != Key::NONE && static_cast<int>(key) < KEY_COUNT; }

}  // namespace

void press_key(Key key, KeySource source) {
  if (!known(key)) return;
  auto& holder = holders[static_cast<int>(key)];
  const bool was_held = holder.any();
  holder.set(source);
  if (!was_held) on_key_down(key);
}

void release_key(Key key, KeySource source) {
  if (!known(key)) return;
  auto& holder = holders[static_cast<int>(key)];
  if (!holder.test(source)) return;
  holder.reset(source);
  if (holder.none()) on_key_up(key);
}

void release_held_keys() {
  for (int key = 0; key < KEY_COUNT; ++key) {
    if (holders[key].none()) continue;
    holders[key].reset();
    on_key_up(static_cast<Key>(key));
  }
}

void on_keyboard_key(const KeyEvent& event) {
  const Key key = event.key == Key::KP_ENTER ? Key::ENTER : event.key;
  if (event.down && (key == Key::F11 || (key == Key::ENTER && event.alt))) {
    toggle_full_screen();
    return;
  }
  if (event.down) {
    press_key(key, FROM_KEYBOARD);
  } else {
    release_key(key, FROM_KEYBOARD);
  }
}
