#pragma once
// The tick's command: what the player asked of the game since the last tick, as an ordered list of
// moves, each an action going down or up. The game acts on actions, never on keys: the keys and pad
// buttons become actions through the menus' fixed keys and the player's bindings, and a replay
// keeps the actions, so it plays the same whatever the bindings. The names are those of the replay
// files and of options.cfg.
//
// What an action does depends on where the player is, as the menu and flight keys always did:
// CONFIRM chooses in a menu and restarts once the ship is lost; BACK leaves a menu, skips the intro
// and opens the quit question in flight; the directions move a menu's pointer and steer.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

enum class Action : std::uint8_t {
  CONFIRM,
  BACK,
  FIRE,
  FULL_GUNS,
  SWITCH_GUNS,
  MISSILES,
  NO,
  YES,
  LEFT,
  RIGHT,
  UP,
  DOWN,
  SOUND,
  MUSIC,
  SOUND_VOLUME,
  MUSIC_VOLUME,
};
constexpr int ACTION_COUNT = static_cast<int>(Action::MUSIC_VOLUME) + 1;

// "confirm", "fire", "switch_guns", "sound_volume" ...
const char* action_name(Action action);
std::optional<Action> action_of_name(std::string_view name);
// Only the steering acts as it is let go as well (the last pressed direction of an axis wins).
bool acts_on_release(Action action);

struct Move {
  Action action = Action::CONFIRM;
  bool down = true;
  bool operator==(const Move&) const = default;
};

// Far more than a player gives in one tick (40 ms); a source that gives more loses the rest, and a
// replay holds no more in one frame.
constexpr int COMMAND_MAX_MOVES = 32;

// A tick's moves in their order, as a playback gives them.
struct Command {
  std::array<Move, COMMAND_MAX_MOVES> moves{};
  int count = 0;

  // False when the command is full.
  bool add(const Move& move) {
    if (count == COMMAND_MAX_MOVES) return false;
    moves[count++] = move;
    return true;
  }
};
