/*
 * One table serves both directions. replay_input_of finds a row by Key to turn a live key event
 * into an input, and take_replay_input finds it by ReplayKey to call the game's key callbacks.
 */
#include "shell/replay_keys.h"

#include "shell/keys.h"

namespace {

struct KeyCode {
  ReplayKey replay_key;
  Key key;
  bool released;  // its release is recorded and played back too
};

constexpr KeyCode KEY_CODES[REPLAY_KEY_COUNT] = {
    {ReplayKey::ENTER, Key::ENTER, false}, {ReplayKey::ESC, Key::ESC, false},
    {ReplayKey::SPACE, Key::SPACE, false}, {ReplayKey::F, Key::F, false},
    {ReplayKey::G, Key::G, false},         {ReplayKey::M, Key::M, false},
    {ReplayKey::N, Key::N, false},         {ReplayKey::Y, Key::Y, false},
    {ReplayKey::LEFT, Key::LEFT, true},    {ReplayKey::RIGHT, Key::RIGHT, true},
    {ReplayKey::UP, Key::UP, true},        {ReplayKey::DOWN, Key::DOWN, true},
    {ReplayKey::F5, Key::F5, true},        {ReplayKey::F6, Key::F6, true},
    {ReplayKey::F7, Key::F7, true},        {ReplayKey::F8, Key::F8, true},
};

}  // namespace

std::optional<ReplayInput> replay_input_of(Key key, bool down) {
  for (const KeyCode& row : KEY_CODES) {
    // Releasing Key::F gives none, as its row has released false, while releasing Key::LEFT gives
    // an input that carries down as false.
    if (row.key == key && (down || row.released)) return ReplayInput{0, row.replay_key, down};
  }
  return std::nullopt;
}

// A replay key with no row calls nothing.
void take_replay_input(const ReplayInput& input) {
  for (const KeyCode& row : KEY_CODES) {
    if (row.replay_key != input.key) continue;
    if (input.press) {
      on_key_down(row.key);
    } else {
      on_key_up(row.key);
    }
    return;
  }
}
