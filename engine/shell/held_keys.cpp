/*
 * Translates GLUT's two key streams, characters and special keys, into the game's Key values and
 * passes them to control_key. Full-screen keys are caught before translation, so their press never
 * reaches the controls. Keys without a counterpart become Key::NONE and are still passed on.
 */
#include "shell/held_keys.h"

#include <GL/freeglut.h>

#include <cctype>

#include "shell/controls.h"
#include "shell/game_window.h"
#include "shell/keys.h"

namespace {

Key key_of_char(unsigned char c) {
  // Both cases give one key: 'C' and 'c' are each Key::A + 2. The sums here need A to Z and
  // DIGIT_0 to DIGIT_9 to stay consecutive in Key.
  if (std::isalpha(c)) return static_cast<Key>(static_cast<int>(Key::A) + std::tolower(c) - 'a');
  if (std::isdigit(c)) return static_cast<Key>(static_cast<int>(Key::DIGIT_0) + c - '0');
  switch (c) {
    case ' ': return Key::SPACE;
    case KEY_ENTER: return Key::ENTER;
    case KEY_ESC: return Key::ESC;
    case '\b': return Key::BACKSPACE;
    case '\t': return Key::TAB;
    // ASCII DEL, which has no escape letter in C.
    case 127: return Key::DELETE;
    case '-': return Key::MINUS;
    case '=': return Key::EQUALS;
    case '[': return Key::LEFT_BRACKET;
    case ']': return Key::RIGHT_BRACKET;
    case '\\': return Key::BACKSLASH;
    case ';': return Key::SEMICOLON;
    case '\'': return Key::APOSTROPHE;
    case '`': return Key::GRAVE;
    case ',': return Key::COMMA;
    case '.': return Key::PERIOD;
    case '/': return Key::SLASH;
    default: return Key::NONE;
  }
}

Key key_of_special(int key) {
  // Relies on F1 to F12 being consecutive in both GLUT and Key.
  if (key >= GLUT_KEY_F1 && key <= GLUT_KEY_F12) return static_cast<Key>(static_cast<int>(Key::F1) + key - GLUT_KEY_F1);
  switch (key) {
    case GLUT_KEY_LEFT: return Key::LEFT;
    case GLUT_KEY_RIGHT: return Key::RIGHT;
    case GLUT_KEY_UP: return Key::UP;
    case GLUT_KEY_DOWN: return Key::DOWN;
    case GLUT_KEY_PAGE_UP: return Key::PAGE_UP;
    case GLUT_KEY_PAGE_DOWN: return Key::PAGE_DOWN;
    case GLUT_KEY_HOME: return Key::HOME;
    case GLUT_KEY_END: return Key::END;
    case GLUT_KEY_INSERT: return Key::INSERT;
    case GLUT_KEY_SHIFT_L: return Key::LEFT_SHIFT;
    case GLUT_KEY_SHIFT_R: return Key::RIGHT_SHIFT;
    case GLUT_KEY_CTRL_L: return Key::LEFT_CTRL;
    case GLUT_KEY_CTRL_R: return Key::RIGHT_CTRL;
    case GLUT_KEY_ALT_L: return Key::LEFT_ALT;
    case GLUT_KEY_ALT_R: return Key::RIGHT_ALT;
    default: return Key::NONE;
  }
}

}  // namespace

void on_keyboard_key(unsigned char key, int, int) {
  // Must be tested before translation, or Alt+Enter would also act as Enter; glutGetModifiers is
  // valid only inside an input callback such as this.
  if (key == KEY_ENTER && (glutGetModifiers() & GLUT_ACTIVE_ALT) != 0) {
    toggle_full_screen();
    return;
  }
  // The release follows at once, so a character key never stays held.
  control_key(key_of_char(key), true);
  control_key(key_of_char(key), false);
}

void on_keyboard_special_down(int key, int, int) {
  if (key == GLUT_KEY_F11) {
    toggle_full_screen();
    return;
  }
  control_key(key_of_special(key), true);
}

// Pairs with the down callback, so special keys such as arrows and Shift can be held.
void on_keyboard_special_up(int key, int, int) { control_key(key_of_special(key), false); }
