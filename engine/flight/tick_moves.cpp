#include "flight/tick_moves.h"

#include <algorithm>
#include <iterator>

#include "craft/damage.h"
#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "flight/rocks_shots.h"
#include "flight/stage_loop.h"
#include "flight/stage_scripts.h"
#include "media/starfield.h"

namespace {

template <class T, std::size_t N>
T largest(const T (&values)[N]) {
  return *std::max_element(std::begin(values), std::end(values));
}

void set(MoveLimits& limits, DrawObject object, TickMove move) { limits[static_cast<int>(object)] = move; }

}  // namespace

// A random fraction is at most 1, so a star's depth, a burst's spread and a rock's return speed
// reach their divisors' bounds at most. The ship steers along both axes at once, may be knocked
// by a ram in the same tick, and climbs off the top under the NAV-complete banner. The shield
// glows move with it. Everything else (text, readouts, banners, menu pictures) stands still.
MoveLimits tick_move_limits() {
  MoveLimits limits{};
  const double steer = largest(SHIP_SPEED);
  set(limits, DrawObject::SHIP, {steer + KNOCK_BACK, steer + KNOCK_BACK + BANNER_SHIP_CLIMB});
  const double raider = largest(GHARN_SPEEDS);
  set(limits, DrawObject::RAIDER, {raider, raider / GHARN_SINK_DIVISOR});
  set(limits, DrawObject::ROCK, {0.0, std::max(fastest_starting_rock(), fastest_returning_rock())});
  const TickMove shot{largest(GUN_SHOT_SPREAD), largest(GUN_SHOT_SPEED)};
  set(limits, DrawObject::PLAYER_SHOT, shot);
  set(limits, DrawObject::ENEMY_SHOT, shot);
  const double spread = 0.5 / BURST_SPREAD_DIVISOR;
  set(limits, DrawObject::PARTICLES, {spread, spread});
  const double star = 1.0 / STAR_SPEED_DIVISOR;
  set(limits, DrawObject::STARS, {star, star});
  set(limits, DrawObject::HUD_FRAME, {std::max(HUD_SLIDE_STEP, BANNER_HUD_SLIDE), 0.0});
  return limits;
}
