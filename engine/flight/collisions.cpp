#include "flight/collisions.h"

#include "craft/gharn.h"
#include "craft/player_ship.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::ship;

namespace {

constexpr int RAM_DAMAGE_TO_ROCK = 50;

struct Rect {
  double left, right, bottom, top;
};

Rect rect_of(double x, double y, double w, double h) {
  return Rect{x, x + w / SCREEN_W_PX, y, y + h / SCREEN_H_PX};
}

Rect rect_of(const SpaceObject& rock) { return rect_of(rock.x, rock.y, rock.w, rock.h); }
Rect rect_of(const Shot& shot) { return rect_of(shot.x, shot.y, shot.w, shot.h); }
Rect ship_rect() { return rect_of(ship.player_x, ship.player_y, ship.player_w, ship.player_h); }

// Strict on every side: rectangles that only touch do not overlap.
bool overlaps(const Rect& a, const Rect& o) {
  return a.left < o.right && a.right > o.left && a.bottom < o.top && a.top > o.bottom;
}

// The side of an overlap of a with o. Left and right are decided only when a lies strictly inside
// o's height; otherwise the bottoms decide, and equal bottoms give 0 (no side).
int classify(const Rect& a, const Rect& o, int bottom_below_code, int bottom_above_code) {
  const bool inside_height = a.top < o.top && a.bottom > o.bottom;
  if (inside_height && a.left > o.left) return SIDE_LEFT;
  if (inside_height && a.left < o.left) return SIDE_RIGHT;
  if (a.bottom < o.bottom) return bottom_below_code;
  if (a.bottom > o.bottom) return bottom_above_code;
  return SIDE_NONE;
}

// A hit counts for the NAV's accuracy and for the flight.
void count_hit() {
  progress.shots_hit++;
  flight.hits++;
}

// Takes a double damage from an int store, truncating toward zero.
int points_after_damage(int points, double damage) { return static_cast<int>(points - damage); }

}  // namespace

int collide_player_enemies(SpaceObject* list, int count) {
  const Rect fighter = ship_rect();
  for (int i = 0; i < count; i++) {
    SpaceObject& rock = list[i];
    if (rock.active == 0) continue;
    const Rect o = rect_of(rock);
    if (!overlaps(fighter, o)) continue;
    rock.hit_points -= RAM_DAMAGE_TO_ROCK;
    const int side = classify(fighter, o, SIDE_FRONT, SIDE_REAR);
    if (side != SIDE_NONE) return side;
  }
  return SIDE_NONE;
}

int collide_enemy_shot_player(Shot shot) {
  const Rect a = rect_of(shot);
  const Rect fighter = ship_rect();
  if (!overlaps(a, fighter)) return SIDE_NONE;
  return classify(a, fighter, SIDE_REAR, SIDE_FRONT);
}

int collide_shot_gharn(Shot shot) {
  const Rect a = rect_of(shot);
  const Rect raider = rect_of(nav.gharn_x, nav.gharn_y, nav.gharn_w, nav.gharn_h);
  if (!overlaps(a, raider)) return SIDE_NONE;
  nav.gharn_hull = points_after_damage(nav.gharn_hull, shot.damage);
  count_hit();
  return classify(a, raider, SIDE_FRONT, SIDE_REAR);
}

int collide_shot_enemies(SpaceObject* list, Shot shot, int count) {
  const Rect a = rect_of(shot);
  for (int i = 0; i < count; i++) {
    SpaceObject& rock = list[i];
    if (rock.active == 0) continue;
    const Rect o = rect_of(rock);
    if (!overlaps(a, o)) continue;
    rock.hit_points = points_after_damage(rock.hit_points, shot.damage);
    count_hit();
    const int side = classify(a, o, SIDE_FRONT, SIDE_REAR);
    if (side != SIDE_NONE) return side;
  }
  return SIDE_NONE;
}
