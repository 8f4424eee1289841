#include "flight/rocks_shots.h"

#include <algorithm>

#include "craft/particles.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/draw_list.h"
#include "media/random.h"
#include "state/run.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::stage;

namespace {

constexpr double ROCK_FALL_OFF_Y = -0.2;
constexpr double DESTROYED_RETURN_Y = 1.9;
constexpr double FALLEN_RETURN_Y = 1.3;
// A returning rock's x is a random fraction shifted left, so it lies in -0.16..0.84.
constexpr double RETURN_X_SHIFT = 0.16;
// A returning rock's speed is a random fraction divided by this, but at least the floor when the
// first draw falls below it.
constexpr double RETURN_SPEED_DIVISOR = 21.0;
constexpr double RETURN_SPEED_FLOOR = 0.03;
// NAV 2 keeps its rocks along the side edges, out of the band (low, high], at one speed.
constexpr double NAV2_RETURN_SPEED = 0.05;
constexpr double NAV2_MIDDLE_LOW = 0.1;
constexpr double NAV2_MIDDLE_HIGH = 0.75;

constexpr int ROCK_DEBRIS_COUNT = 199;
constexpr Colour ROCK_TINT = {1.0f, 0.7f, 0.7f};
constexpr double SCREEN_TOP = 1.0;
constexpr double SCREEN_BOTTOM = 0.0;

double random_return_x() { return random_fraction() - RETURN_X_SHIFT; }

bool in_nav2_middle(double x) { return x > NAV2_MIDDLE_LOW && x <= NAV2_MIDDLE_HIGH; }

// A recycled rock gets a new x and speed (random draws in this order) and full hit points.
void place_returning_rock(SpaceObject& rock) {
  rock.x = random_return_x();
  if (random_fraction() / RETURN_SPEED_DIVISOR < RETURN_SPEED_FLOOR) {
    rock.speed = RETURN_SPEED_FLOOR;
  } else {
    rock.speed = random_fraction() / RETURN_SPEED_DIVISOR;
  }
  if (run.game_state == STATE_NAV2) {
    rock.speed = NAV2_RETURN_SPEED;
    while (in_nav2_middle(rock.x)) rock.x = random_return_x();
  }
  rock.hit_points = rock.max_hit_points;
}

void explode_rock(SpaceObject& rock, int return_limit) {
  if (flight.game_over == 0) flight.score += rock.points;
  burst_from_box(rock_debris, ROCK_DEBRIS_COUNT, rock.x, rock.y, rock.w, rock.h);
  play_sound(EXPLOSION_SOUND, box_centre_x(rock.x, rock.w));
  if (stage.nav_frame < return_limit) {
    rock.y = DESTROYED_RETURN_Y;
    place_returning_rock(rock);
  } else {
    rock.active = 0;
  }
}

// Inactive rocks fall too; they are never drawn or tested again, so it shows nowhere.
void fall(SpaceObject& rock, int return_limit) {
  rock.y -= rock.speed;
  if (rock.y >= ROCK_FALL_OFF_Y) return;
  if (stage.nav_frame > return_limit) {
    rock.active = 0;
  } else {
    rock.y = FALLEN_RETURN_Y;
    place_returning_rock(rock);
  }
}

// The picture upright over a box given by its lower-left corner and its size in pixels.
void draw_box(DrawList& list, DrawTag tag, unsigned texture, Colour colour, double x, double y, double w, double h) {
  add_picture(list, tag, texture, colour, {x, y, x + w / SCREEN_W_PX, y + h / SCREEN_H_PX});
}

void draw_shot_list(DrawList& list, DrawObject object, const Shot* shots, int count) {
  for (int i = 0; i < count; i++) {
    const Shot& shot = shots[i];
    if (shot.active != 1) continue;
    draw_box(list, {object, i}, static_cast<unsigned>(shot.texture), WHITE, shot.x, shot.y, shot.w, shot.h);
  }
}

}  // namespace

void update_enemies(int count, int return_limit) {
  for (int i = 0; i < count; i++) {
    SpaceObject& rock = nav.enemies[i];
    if (rock.hit_points <= 0 && rock.active == 1) {
      explode_rock(rock, return_limit);
    } else {
      fall(rock, return_limit);
    }
  }
}

double fastest_returning_rock() {
  return std::max({1.0 / RETURN_SPEED_DIVISOR, RETURN_SPEED_FLOOR, NAV2_RETURN_SPEED});
}

void draw_enemies(DrawList& list, int count) {
  if (progress.nav_complete != 0) return;
  for (int i = 0; i < count; i++) {
    const SpaceObject& rock = nav.enemies[i];
    if (rock.y >= SCREEN_TOP || rock.active != 1) continue;
    draw_box(list, {DrawObject::ROCK, i}, static_cast<unsigned>(rock.texture), ROCK_TINT, rock.x, rock.y, rock.w,
             rock.h);
  }
}

void update_shots() {
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) {
    Shot& shot = nav.player_shots[i];
    if (shot.active != 1) continue;
    shot.y += shot.dy;
    shot.x += shot.dx;
    if (shot.y > SCREEN_TOP) {
      shot.active = 0;
      if (progress.nav_complete == 0) progress.shots_missed++;
    }
  }
  for (int i = 0; i < MAX_ENEMY_SHOTS; i++) {
    Shot& shot = nav.enemy_shots[i];
    if (shot.active != 1) continue;
    shot.y += shot.dy;
    shot.x += shot.dx;
    if (shot.y < SCREEN_BOTTOM) shot.active = 0;
  }
}

void draw_shots(DrawList& list) {
  draw_shot_list(list, DrawObject::PLAYER_SHOT, nav.player_shots, MAX_PLAYER_SHOTS);
  draw_shot_list(list, DrawObject::ENEMY_SHOT, nav.enemy_shots, MAX_ENEMY_SHOTS);
}
