// The toolkit's keys (SDL's key codes by the layout's character, scan codes by place) as the game's.

#include <SDL2/SDL.h>

#include "platform/keys.h"

namespace {

// Each key with the code its label gives and its place on a US keyboard.
struct ToolkitKey {
  Key key;
  // Follows the layout: the same physical key carries another code here once the player's layout
  // puts another character on it.
  SDL_Keycode keycode;
  // Independent of the layout, so it still identifies a key whose character has no row in the
  // table.
  SDL_Scancode scancode;
};

// Each key has one row, and no key code or scan code appears twice, so the order of the rows does
// not affect a lookup. Keypad keys have codes of their own, which keeps KP_1 apart from DIGIT_1,
// and left and right modifiers are separate keys.
constexpr ToolkitKey TOOLKIT_KEYS[] = {
    {Key::A, SDLK_a, SDL_SCANCODE_A}, {Key::B, SDLK_b, SDL_SCANCODE_B}, {Key::C, SDLK_c, SDL_SCANCODE_C},
    {Key::D, SDLK_d, SDL_SCANCODE_D}, {Key::E, SDLK_e, SDL_SCANCODE_E}, {Key::F, SDLK_f, SDL_SCANCODE_F},
    {Key::G, SDLK_g, SDL_SCANCODE_G}, {Key::H, SDLK_h, SDL_SCANCODE_H}, {Key::I, SDLK_i, SDL_SCANCODE_I},
    {Key::J, SDLK_j, SDL_SCANCODE_J}, {Key::K, SDLK_k, SDL_SCANCODE_K}, {Key::L, SDLK_l, SDL_SCANCODE_L},
    {Key::M, SDLK_m, SDL_SCANCODE_M}, {Key::N, SDLK_n, SDL_SCANCODE_N}, {Key::O, SDLK_o, SDL_SCANCODE_O},
    {Key::P, SDLK_p, SDL_SCANCODE_P}, {Key::Q, SDLK_q, SDL_SCANCODE_Q}, {Key::R, SDLK_r, SDL_SCANCODE_R},
    {Key::S, SDLK_s, SDL_SCANCODE_S}, {Key::T, SDLK_t, SDL_SCANCODE_T}, {Key::U, SDLK_u, SDL_SCANCODE_U},
    {Key::V, SDLK_v, SDL_SCANCODE_V}, {Key::W, SDLK_w, SDL_SCANCODE_W}, {Key::X, SDLK_x, SDL_SCANCODE_X},
    {Key::Y, SDLK_y, SDL_SCANCODE_Y}, {Key::Z, SDLK_z, SDL_SCANCODE_Z},
    {Key::DIGIT_0, SDLK_0, SDL_SCANCODE_0}, {Key::DIGIT_1, SDLK_1, SDL_SCANCODE_1},
    {Key::DIGIT_2, SDLK_2, SDL_SCANCODE_2}, {Key::DIGIT_3, SDLK_3, SDL_SCANCODE_3},
    {Key::DIGIT_4, SDLK_4, SDL_SCANCODE_4}, {Key::DIGIT_5, SDLK_5, SDL_SCANCODE_5},
    {Key::DIGIT_6, SDLK_6, SDL_SCANCODE_6}, {Key::DIGIT_7, SDLK_7, SDL_SCANCODE_7},
    {Key::DIGIT_8, SDLK_8, SDL_SCANCODE_8}, {Key::DIGIT_9, SDLK_9, SDL_SCANCODE_9},
    {Key::SPACE, SDLK_SPACE, SDL_SCANCODE_SPACE}, {Key::ENTER, SDLK_RETURN, SDL_SCANCODE_RETURN},
    {Key::ESC, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}, {Key::TAB, SDLK_TAB, SDL_SCANCODE_TAB},
    {Key::BACKSPACE, SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE},
    {Key::MINUS, SDLK_MINUS, SDL_SCANCODE_MINUS}, {Key::EQUALS, SDLK_EQUALS, SDL_SCANCODE_EQUALS},
    {Key::LEFT_BRACKET, SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET},
    {Key::RIGHT_BRACKET, SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET},
    {Key::BACKSLASH, SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH},
    {Key::SEMICOLON, SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON}, {Key::APOSTROPHE, SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE},
    {Key::GRAVE, SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE}, {Key::COMMA, SDLK_COMMA, SDL_SCANCODE_COMMA},
    {Key::PERIOD, SDLK_PERIOD, SDL_SCANCODE_PERIOD}, {Key::SLASH, SDLK_SLASH, SDL_SCANCODE_SLASH},
    {Key::LESS, SDLK_LESS, SDL_SCANCODE_NONUSBACKSLASH},
    {Key::F1, SDLK_F1, SDL_SCANCODE_F1}, {Key::F2, SDLK_F2, SDL_SCANCODE_F2}, {Key::F3, SDLK_F3, SDL_SCANCODE_F3},
    {Key::F4, SDLK_F4, SDL_SCANCODE_F4}, {Key::F5, SDLK_F5, SDL_SCANCODE_F5}, {Key::F6, SDLK_F6, SDL_SCANCODE_F6},
    {Key::F7, SDLK_F7, SDL_SCANCODE_F7}, {Key::F8, SDLK_F8, SDL_SCANCODE_F8}, {Key::F9, SDLK_F9, SDL_SCANCODE_F9},
    {Key::F10, SDLK_F10, SDL_SCANCODE_F10}, {Key::F11, SDLK_F11, SDL_SCANCODE_F11},
    {Key::F12, SDLK_F12, SDL_SCANCODE_F12},
    {Key::LEFT, SDLK_LEFT, SDL_SCANCODE_LEFT}, {Key::RIGHT, SDLK_RIGHT, SDL_SCANCODE_RIGHT},
    {Key::UP, SDLK_UP, SDL_SCANCODE_UP}, {Key::DOWN, SDLK_DOWN, SDL_SCANCODE_DOWN},
    {Key::INSERT, SDLK_INSERT, SDL_SCANCODE_INSERT}, {Key::DELETE, SDLK_DELETE, SDL_SCANCODE_DELETE},
    {Key::HOME, SDLK_HOME, SDL_SCANCODE_HOME}, {Key::END, SDLK_END, SDL_SCANCODE_END},
    {Key::PAGE_UP, SDLK_PAGEUP, SDL_SCANCODE_PAGEUP}, {Key::PAGE_DOWN, SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN},
    {Key::KP_0, SDLK_KP_0, SDL_SCANCODE_KP_0}, {Key::KP_1, SDLK_KP_1, SDL_SCANCODE_KP_1},
    {Key::KP_2, SDLK_KP_2, SDL_SCANCODE_KP_2}, {Key::KP_3, SDLK_KP_3, SDL_SCANCODE_KP_3},
    {Key::KP_4, SDLK_KP_4, SDL_SCANCODE_KP_4}, {Key::KP_5, SDLK_KP_5, SDL_SCANCODE_KP_5},
    {Key::KP_6, SDLK_KP_6, SDL_SCANCODE_KP_6}, {Key::KP_7, SDLK_KP_7, SDL_SCANCODE_KP_7},
    {Key::KP_8, SDLK_KP_8, SDL_SCANCODE_KP_8}, {Key::KP_9, SDLK_KP_9, SDL_SCANCODE_KP_9},
    {Key::KP_PERIOD, SDLK_KP_PERIOD, SDL_SCANCODE_KP_PERIOD}, {Key::KP_DIVIDE, SDLK_KP_DIVIDE, SDL_SCANCODE_KP_DIVIDE},
    {Key::KP_MULTIPLY, SDLK_KP_MULTIPLY, SDL_SCANCODE_KP_MULTIPLY},
    {Key::KP_MINUS, SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS}, {Key::KP_PLUS, SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS},
    {Key::KP_ENTER, SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER},
    {Key::LEFT_SHIFT, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT}, {Key::RIGHT_SHIFT, SDLK_RSHIFT, SDL_SCANCODE_RSHIFT},
    {Key::LEFT_CTRL, SDLK_LCTRL, SDL_SCANCODE_LCTRL}, {Key::RIGHT_CTRL, SDLK_RCTRL, SDL_SCANCODE_RCTRL},
    {Key::LEFT_ALT, SDLK_LALT, SDL_SCANCODE_LALT}, {Key::RIGHT_ALT, SDLK_RALT, SDL_SCANCODE_RALT},
    {Key::LEFT_SUPER, SDLK_LGUI, SDL_SCANCODE_LGUI}, {Key::RIGHT_SUPER, SDLK_RGUI, SDL_SCANCODE_RGUI},
    {Key::MENU, SDLK_APPLICATION, SDL_SCANCODE_APPLICATION},
    {Key::CAPS_LOCK, SDLK_CAPSLOCK, SDL_SCANCODE_CAPSLOCK}, {Key::NUM_LOCK, SDLK_NUMLOCKCLEAR, SDL_SCANCODE_NUMLOCKCLEAR},
    {Key::SCROLL_LOCK, SDLK_SCROLLLOCK, SDL_SCANCODE_SCROLLLOCK},
    {Key::PRINT_SCREEN, SDLK_PRINTSCREEN, SDL_SCANCODE_PRINTSCREEN}, {Key::PAUSE, SDLK_PAUSE, SDL_SCANCODE_PAUSE},
};
// Only the number of rows is compared, so a key added to the enumeration needs a row of its own
// here, not a second row for another key.
static_assert(std::size(TOOLKIT_KEYS) == KEY_COUNT - 1, "every key but NONE has its toolkit codes");

// Null for Key::NONE, which has no row.
const ToolkitKey* toolkit_key(Key key) {
  for (const ToolkitKey& row : TOOLKIT_KEYS)
    if (row.key == key) return &row;
  return nullptr;
}

}  // namespace

// The character decides first and the place only when no row has the character. Both searches run
// over the whole table in turn: on a French layout the key giving q sits at the US place of A, and
// a single pass testing both codes would stop at A's row by place before it reached Q's.
Key key_of_toolkit(int keycode, int scancode) {
  for (const ToolkitKey& row : TOOLKIT_KEYS)
    if (row.keycode == keycode) return row.key;
  // Reached by characters outside the table: the German ö key sits at the US semicolon's place and
  // so becomes Key::SEMICOLON.
  for (const ToolkitKey& row : TOOLKIT_KEYS)
    if (row.scancode == scancode) return row.key;
  return Key::NONE;
}

// The key giving the character on this layout, else the key at the place it arrives from.
std::string key_label(Key key) {
  const ToolkitKey* row = toolkit_key(key);
  // Without SDL's video part running there is no layout to ask, so the fixed name is used.
  if (row == nullptr || SDL_WasInit(SDL_INIT_VIDEO) == 0) return key_name(key);
  // Runs a place through the same lookup as a real key press, so a label is given only for a key
  // that would reach the game as this one. The unknown place is refused first, as it stands for no
  // key.
  const auto arrives_as_key = [key](SDL_Scancode place) {
    return place != SDL_SCANCODE_UNKNOWN && key_of_toolkit(SDL_GetKeyFromScancode(place), place) == key;
  };
  // Gives the unknown place when no key on the layout has this character unshifted.
  SDL_Scancode place = SDL_GetScancodeFromKey(row->keycode);
  // On a German layout no key gives a semicolon unshifted, so the US place is tried; it gives ö,
  // which arrives as Key::SEMICOLON, and the label names ö.
  if (!arrives_as_key(place)) place = row->scancode;
  // The US place may belong to another key on this layout. For Key::SLASH on a German one it gives
  // a minus, which arrives as Key::MINUS, so showing that label would send the player to the wrong
  // key.
  if (!arrives_as_key(place)) return key_name(key);
  // SDL returns an empty text, not null, for a key it has no name for, which is why the first
  // character is tested. The text is SDL's own and is copied into the returned string.
  const char* label = SDL_GetKeyName(SDL_GetKeyFromScancode(place));
  return label[0] != '\0' ? label : key_name(key);
}
