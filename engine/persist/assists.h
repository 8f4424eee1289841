#pragma once
// The help a player may choose to fly with: hold to fire (a held fire control fires a volley each
// tick the guns allow one) and a slower game (fewer ticks a second, the rules of each tick as they
// are). Chosen in the controls screen and kept in options.cfg's [assists]; each flight is flown
// with the assists chosen as it starts, is recorded with them and replays with them. A flight
// flown with one does not enter the highscore table.

#include <string_view>

#include "persist/options.h"

// The game speeds, in percent of the game's 25 ticks a second.
constexpr int GAME_SPEED_FULL = 100;
constexpr int GAME_SPEED_THREE_QUARTERS = 75;
constexpr int GAME_SPEED_HALF = 50;
constexpr int GAME_SPEEDS[] = {GAME_SPEED_FULL, GAME_SPEED_THREE_QUARTERS, GAME_SPEED_HALF};

struct Assists {
  int hold_to_fire = 0;  // 0 or 1
  int game_speed = GAME_SPEED_FULL;
  bool any() const { return hold_to_fire != 0 || game_speed != GAME_SPEED_FULL; }
  bool operator==(const Assists&) const = default;
};

bool is_game_speed(int percent);
// The next game speed after percent, from the slowest back to the full one.
int next_game_speed(int percent);

namespace vya {
// What the player chose (options.cfg); a flight takes it as it starts.
extern Assists chosen_assists;
}  // namespace vya

// options.cfg's [assists]: "hold_to_fire=on|off" and "game_speed=100|75|50".
extern const OptionSection ASSISTS_OPTIONS;
