#include "shell/replay_keys.h"

#include <GL/freeglut_std.h>

#include <cctype>

#include "shell/keys.h"

namespace {

struct KeyCode {
  ReplayKey key;
  bool special;  // a special key (the down and up callbacks), else a character key
  int code;      // the toolkit's code; a letter in lower case
};

constexpr KeyCode KEY_CODES[REPLAY_KEY_COUNT] = {
    {ReplayKey::ENTER, false, KEY_ENTER},    {ReplayKey::ESC, false, KEY_ESC},
    {ReplayKey::SPACE, false, KEY_SPACE},    {ReplayKey::F, false, 'f'},
    {ReplayKey::G, false, 'g'},              {ReplayKey::M, false, 'm'},
    {ReplayKey::N, false, 'n'},              {ReplayKey::Y, false, 'y'},
    {ReplayKey::LEFT, true, GLUT_KEY_LEFT},  {ReplayKey::RIGHT, true, GLUT_KEY_RIGHT},
    {ReplayKey::UP, true, GLUT_KEY_UP},      {ReplayKey::DOWN, true, GLUT_KEY_DOWN},
    {ReplayKey::F5, true, GLUT_KEY_F5},      {ReplayKey::F6, true, GLUT_KEY_F6},
    {ReplayKey::F7, true, GLUT_KEY_F7},      {ReplayKey::F8, true, GLUT_KEY_F8},
};

std::optional<ReplayKey> replay_key_of(bool special, int code) {
  for (const KeyCode& row : KEY_CODES)
    if (row.special == special && row.code == code) return row.key;
  return std::nullopt;
}

}  // namespace

std::optional<ReplayKey> replay_key_of_char(unsigned char key) { return replay_key_of(false, std::tolower(key)); }

std::optional<ReplayKey> replay_key_of_special(int key) { return replay_key_of(true, key); }

void take_replay_input(const ReplayInput& input) {
  for (const KeyCode& row : KEY_CODES) {
    if (row.key != input.key) continue;
    if (!row.special) {
      on_key(static_cast<unsigned char>(row.code), 0, 0);
    } else if (input.press) {
      on_special_key_down(row.code, 0, 0);
    } else {
      on_special_key_up(row.code, 0, 0);
    }
    return;
  }
}
