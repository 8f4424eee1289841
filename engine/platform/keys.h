#pragma once
// The game's own keys: every key a player may press or bind, each with a stable lower-case name
// for the player's files ("space", "left", "f5", "a", "kp_enter"). Letters, digits and
// punctuation keys are known by their label on the player's layout (Y answers yes wherever Y
// is); a key whose label is none of these (a letter of another alphabet) arrives as the key at
// its place on a US keyboard, so every physical key still arrives as one of these. The platform
// turns the toolkit's keys into these; nothing above it sees another key code.

#include <optional>
#include <string>
#include <string_view>

enum class Key : unsigned char {
  NONE,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  DIGIT_0, DIGIT_1, DIGIT_2, DIGIT_3, DIGIT_4, DIGIT_5, DIGIT_6, DIGIT_7, DIGIT_8, DIGIT_9,
  SPACE, ENTER, ESC, TAB, BACKSPACE,
  MINUS, EQUALS, LEFT_BRACKET, RIGHT_BRACKET, BACKSLASH, SEMICOLON, APOSTROPHE, GRAVE, COMMA, PERIOD, SLASH,
  // The key beside the left shift on ISO keyboards (< > on many European layouts).
  LESS,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LEFT, RIGHT, UP, DOWN, INSERT, DELETE, HOME, END, PAGE_UP, PAGE_DOWN,
  KP_0, KP_1, KP_2, KP_3, KP_4, KP_5, KP_6, KP_7, KP_8, KP_9,
  KP_PERIOD, KP_DIVIDE, KP_MULTIPLY, KP_MINUS, KP_PLUS, KP_ENTER,
  LEFT_SHIFT, RIGHT_SHIFT, LEFT_CTRL, RIGHT_CTRL, LEFT_ALT, RIGHT_ALT, LEFT_SUPER, RIGHT_SUPER, MENU,
  CAPS_LOCK, NUM_LOCK, SCROLL_LOCK, PRINT_SCREEN, PAUSE,
};
// Every key, NONE included: the last one's number and one.
constexpr int KEY_COUNT = static_cast<int>(Key::PAUSE) + 1;

// A key going down or up (an auto-repeat is neither: a held key gives one of each), and whether
// an Alt key was held with it.
struct KeyEvent {
  Key key;
  bool down;
  bool alt;
};

// The key's name for files: "a", "0", "space", "kp_enter", "left_shift"; "" for NONE.
const char* key_name(Key key);
// The key of a name as key_name gives it; none for any other text.
std::optional<Key> key_of_name(std::string_view name);

// What the player's keyboard shows on the key that gives `key` now, as the toolkit names it ("Y",
// "Left", "Н" for the Y key's place on a Russian layout), for showing a binding to the player.
// The window must be open; without it, or for NONE, the key's name.
std::string key_label(Key key);

// The toolkit's key as the game's: by the layout's character (keycode), else by the key's place
// (scancode); NONE for a key that is neither.
Key key_of_toolkit(int keycode, int scancode);
