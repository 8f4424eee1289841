#include "media/starfield.h"

#include "media/random.h"

Star* stars = nullptr;

namespace {

Star star_storage[STAR_COUNT];

// Drops the overshoot: the star re-enters exactly at the far edge.
void advance(double& coordinate, double depth) {
  coordinate -= depth / STAR_SPEED_DIVISOR;
  if (coordinate <= 0.0) coordinate = 1.0;
}

}  // namespace

void init_starfield() {
  seed_game_rand_from_time();
  lay_out_stars();
}

void lay_out_stars() {
  stars = star_storage;
  for (int i = 0; i < STAR_COUNT; i++) {
    stars[i].x = random_fraction();
    stars[i].y = random_fraction();
    stars[i].depth = random_fraction();
  }
}

void move_starfield(int vertical) {
  if (!stars) return;
  for (int i = 0; i < STAR_COUNT; i++) {
    if (vertical == 0) {
      advance(stars[i].x, stars[i].depth);
    } else {
      advance(stars[i].y, stars[i].depth);
    }
  }
}

// Each star at single precision, as the stars have always been drawn.
void draw_starfield(DrawList& list) {
  if (!stars) return;
  begin_points(list, {DrawObject::STARS}, STAR_POINT_SIZE, STAR_COLOUR);
  for (int i = 0; i < STAR_COUNT; i++) add_point(list, static_cast<float>(stars[i].x), static_cast<float>(stars[i].y));
}
