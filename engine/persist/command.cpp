/*
 * Translates actions to their text names and back through one table indexed by the enum's value,
 * so the names must keep the enum's order.
 */
#include "persist/command.h"

namespace {

// In the order of the enum.
constexpr std::array<const char*, ACTION_COUNT> ACTION_NAMES = {
    "confirm", "back",  "fire", "full_guns", "switch_guns", "missiles", "no",           "yes",
    "left",    "right", "up",   "down",      "sound",       "music",    "sound_volume", "music_volume",
};

}  // namespace

const char* action_name(Action action) {
  // A number cast to Action may lie past the last one; it gets an empty name.
  const int index = static_cast<int>(action);
  return index >= 0 && index < ACTION_COUNT ? ACTION_NAMES[index] : "";
}

std::optional<Action> action_of_name(std::string_view name) {
  for (int index = 0; index < ACTION_COUNT; ++index)
    if (name == ACTION_NAMES[index]) return static_cast<Action>(index);
  return std::nullopt;
}

bool acts_on_release(Action action) {
  return action == Action::LEFT || action == Action::RIGHT || action == Action::UP || action == Action::DOWN;
}
