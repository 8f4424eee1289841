/*
 * Converts between keys and their names in files through one table indexed by the enum's value, so
 * a key added to the enum needs its name at the same position.
 */
#include "platform/keys.h"

#include <array>

namespace {

// Every key's name, in the order of the enum.
constexpr std::array<const char*, KEY_COUNT> KEY_NAMES = {
    "",
    "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m",
    "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "space", "enter", "esc", "tab", "backspace",
    "minus", "equals", "left_bracket", "right_bracket", "backslash", "semicolon", "apostrophe", "grave", "comma",
    "period", "slash",
    "less",
    "f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10", "f11", "f12",
    "left", "right", "up", "down", "insert", "delete", "home", "end", "page_up", "page_down",
    "kp_0", "kp_1", "kp_2", "kp_3", "kp_4", "kp_5", "kp_6", "kp_7", "kp_8", "kp_9",
    "kp_period", "kp_divide", "kp_multiply", "kp_minus", "kp_plus", "kp_enter",
    "left_shift", "right_shift", "left_ctrl", "right_ctrl", "left_alt", "right_alt", "left_super", "right_super",
    "menu",
    "caps_lock", "num_lock", "scroll_lock", "print_screen", "pause",
};

}  // namespace

const char* key_name(Key key) {
  const int index = static_cast<int>(key);
  // A Key cast from a number past PAUSE gets "" as NONE does, instead of reading beyond the table.
  return index >= 0 && index < KEY_COUNT ? KEY_NAMES[index] : "";
}

std::optional<Key> key_of_name(std::string_view name) {
  // NONE's entry is "", so without this test empty text would match index 0 and come back as a
  // found key.
  if (name.empty()) return std::nullopt;
  for (int index = 0; index < KEY_COUNT; ++index) {
    // The match is exact, case included: "a" stops at index 1, Key::A, while "A" matches nothing.
    if (name == KEY_NAMES[index]) return static_cast<Key>(index);
  }
  return std::nullopt;
}
