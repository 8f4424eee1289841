#pragma once
// The player's fighter as it flies: set whole from the ship table on the first frame of NAV 1
// (craft/player_ship.h); NAV 2 only puts it back at its start, and a return to the menu leaves it.

enum ShipType { SHIP_SARUNE = 0, SHIP_MORRASK = 1, SHIP_TESSALINE = 2, SHIP_GHARN = 3 };
constexpr int SHIP_TYPE_COUNT = 4;
constexpr int PLAYER_SHIP_TYPE_COUNT = 3;  // the fighters a player can fly
// Their names as the player reads them; "" for any other number.
constexpr const char* player_ship_name(int ship) {
  constexpr const char* NAMES[PLAYER_SHIP_TYPE_COUNT] = {"Sarune", "Morrask", "Tessaline"};
  return ship >= 0 && ship < PLAYER_SHIP_TYPE_COUNT ? NAMES[ship] : "";
}
// Shields in the order front, rear, left, right: side code - 1.
constexpr int SIDE_COUNT = 4;

namespace vya {

struct PlayerShip {
  double player_x = 0.0;
  double player_y = 0.0;
  double player_speed = 0.0;
  double player_w = 0.0;
  double player_h = 0.0;
  int shield_max[SIDE_COUNT] = {};
  double shield[SIDE_COUNT] = {};
  int hull_max = 0;
  int hull = 0;
  int gun_energy_max = 0;
  double gun_energy = 0.0;
  bool operator==(const PlayerShip&) const = default;
};

extern PlayerShip ship;

}  // namespace vya
