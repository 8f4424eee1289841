#include "craft/damage.h"

#include "craft/guns.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "state/ship.h"
#include "state/world.h"

using vya::ship;

const int HIT_POINTS[HIT_KIND_COUNT] = {8, GUN_ENERGY_COST[GUN_LASER], GUN_ENERGY_COST[GUN_ION],
                                        GUN_ENERGY_COST[GUN_NEUTRON]};

namespace {

constexpr int HULL_HIT_SPARKS = 49;
constexpr double BROKEN_SHIELD = -1.0;

// How a ram on each side pushes the ship, indexed by side code.
struct Knock {
  double dx, dy;
};
constexpr Knock KNOCKS[SIDE_RIGHT + 1] = {
    {0, 0}, {0, -KNOCK_BACK}, {0, KNOCK_BACK}, {KNOCK_BACK, 0}, {-KNOCK_BACK, 0}};

void hit_hull(double& s, int points) {
  s = 0.0;
  ship.hull -= points;
  play_sound(HULL_HIT_SOUND);
  burst_from_box(shield_sparks, HULL_HIT_SPARKS, ship.player_x, ship.player_y, ship.player_w, ship.player_h);
}

// The points that break a shield are absorbed in full; it is left at -1 so that it must
// recharge past 0 before it holds again.
void hit_shield(double& s, int side, int kind, int points) {
  s -= points;
  if (s < 0) s = BROKEN_SHIELD;
  if (kind == HIT_RAM) {
    ship.player_x += KNOCKS[side].dx;
    ship.player_y += KNOCKS[side].dy;
  }
  // Knocked off the bottom of the screen: the ship is lost.
  if (side == SIDE_FRONT && ship.player_y < 0) ship.hull = 0;
  play_sound(SHIELD_HIT_SOUND);
}

}  // namespace

void damage_player(int side, int kind) {
  if (side < SIDE_FRONT || side > SIDE_RIGHT || kind < 0 || kind >= HIT_KIND_COUNT) return;
  double& s = ship.shield[side - 1];
  if (s <= 0) {
    hit_hull(s, HIT_POINTS[kind]);
  } else {
    hit_shield(s, side, kind, HIT_POINTS[kind]);
  }
}
