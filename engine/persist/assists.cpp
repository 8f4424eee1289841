/*
 * Holds the player's chosen assists and connects them to the options file: ASSISTS_OPTIONS hands
 * over the functions that reset, read and write the one shared chosen_assists.
 */
#include "persist/assists.h"

#include <string>

namespace vya {
Assists chosen_assists;
}  // namespace vya

namespace {

constexpr std::string_view HOLD_TO_FIRE_KEY = "hold_to_fire";
constexpr std::string_view GAME_SPEED_KEY = "game_speed";
constexpr std::string_view ON = "on";
constexpr std::string_view OFF = "off";

void reset_assists() { vya::chosen_assists = {}; }

// False means an unknown key or value, and the earlier choice then stands.
bool take_assist(std::string_view key, std::string_view value) {
  Assists& assists = vya::chosen_assists;
  if (key == HOLD_TO_FIRE_KEY) {
    if (value != ON && value != OFF) return false;
    assists.hold_to_fire = value == ON ? 1 : 0;
    return true;
  }
  if (key != GAME_SPEED_KEY) return false;
  for (const int speed : GAME_SPEEDS) {
    // Compares text, not numbers, so "75" is taken but "075" is refused.
    if (value == std::to_string(speed)) {
      assists.game_speed = speed;
      return true;
    }
  }
  return false;
}

void write_assists(std::string& text) {
  const Assists& assists = vya::chosen_assists;
  text += std::string(HOLD_TO_FIRE_KEY) + "=" + std::string(assists.hold_to_fire ? ON : OFF) + "\n";
  text += std::string(GAME_SPEED_KEY) + "=" + std::to_string(assists.game_speed) + "\n";
}

}  // namespace

bool is_game_speed(int percent) {
  for (const int speed : GAME_SPEEDS)
    if (speed == percent) return true;
  return false;
}

// Goes 100, 75, 50 and back to 100 through the remainder; a percent not in the list gives 100.
int next_game_speed(int percent) {
  constexpr int count = sizeof GAME_SPEEDS / sizeof GAME_SPEEDS[0];
  for (int i = 0; i < count; ++i)
    if (GAME_SPEEDS[i] == percent) return GAME_SPEEDS[(i + 1) % count];
  return GAME_SPEED_FULL;
}

const OptionSection ASSISTS_OPTIONS{"assists", reset_assists, take_assist, write_assists};
