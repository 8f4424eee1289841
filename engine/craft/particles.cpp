/*
 * Throws bursts of points and lets them fly in straight lines. A burst overwrites the column its
 * set's ring index points at, then the index moves on, so the oldest burst gives way to the
 * newest. Particles have no lifetime: moving and drawing go over the whole drawn grid each time,
 * and a point flies on, even off the screen, until its column is filled again.
 */
#include "craft/particles.h"

#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "media/random.h"
#include "state/run.h"
#include "state/world.h"

using vya::nav;
using vya::run;

namespace {

constexpr float SPARK_POINT_SIZE = 2.0f;
constexpr float DEBRIS_POINT_SIZE = 3.0f;
constexpr Colour SPARK_COLOUR = {1.0f, 1.0f, 1.0f};
constexpr Colour ROCK_DEBRIS_COLOUR = {1.0f, 0.5f, 0.5f};

// Between -0.025 and 0.025 of the screen per frame: the draw becomes 0 to 1, then -0.5 to 0.5,
// then a twentieth of that. Each call uses up one random number.
double burst_velocity() {
  return (static_cast<double>(game_rand()) / GAME_RAND_MAX - 0.5) / BURST_SPREAD_DIVISOR;
}

// Parked particles are drawn too, off the screen, so particle k is always the item's point k.
void draw_set(DrawList& list, ParticleSetId id, const ParticleSet& set, float point_size, Colour colour) {
  begin_points(list, {DrawObject::PARTICLES, id}, point_size, colour);
  for (int row = 0; row < set.drawn_rows; ++row) {
    for (int column = 0; column < set.columns; ++column) {
      const Particle& p = particle_at(set, row, column);
      add_point(list, p.x, p.y);
    }
  }
}

}  // namespace

// The sets hold only pointers into the NAV's particles and the run's ring indexes. Each leaves its
// last row out of drawing and moving.
const ParticleSet shield_sparks{nav.shield_sparks, SHIELD_SPARK_ROWS, SHIELD_SPARK_COLUMNS, SHIELD_SPARK_ROWS - 1,
                                &run.shield_spark_ring};
const ParticleSet hit_sparks{nav.hit_sparks, HIT_SPARK_ROWS, HIT_SPARK_COLUMNS, HIT_SPARK_ROWS - 1,
                             &run.hit_spark_ring};
const ParticleSet ship_debris{nav.ship_debris, SHIP_DEBRIS_ROWS, SHIP_DEBRIS_COLUMNS, SHIP_DEBRIS_ROWS - 1,
                              &run.ship_explosion_ring};
const ParticleSet rock_debris{nav.rock_debris, ROCK_DEBRIS_ROWS, ROCK_DEBRIS_COLUMNS, ROCK_DEBRIS_ROWS - 1,
                              &run.rock_explosion_ring};

void spawn_burst(const ParticleSet& set, int count, double cx, double cy) {
  const int column = *set.ring;
  // An index outside the grid would write into another column or past the array.
  if (column < 0 || column >= set.columns) return;
  // A burst larger than the set is cut to its rows. A smaller one leaves the column's remaining
  // rows to the burst that was there before.
  if (count > set.rows) count = set.rows;
  for (int row = 0; row < count; ++row) {
    Particle& p = particle_at(set, row, column);
    p.x = cx;
    p.y = cy;
    // Two draws per row, dx first. Changing their order or number shifts the random numbers that
    // follow.
    p.dx = burst_velocity();
    p.dy = burst_velocity();
  }
}

void advance_ring(const ParticleSet& set) {
  *set.ring += 1;
  if (*set.ring >= set.columns) *set.ring = 0;
}

void burst_from_box(const ParticleSet& set, int count, double x, double y, double w, double h) {
  // The box has its corner in screen fractions and its size in pixels, so half the size is
  // converted before it is added.
  spawn_burst(set, count, x + w / SCREEN_W_PX * 0.5, y + h / SCREEN_H_PX * 0.5);
  // Advancing after the fill leaves the index on the oldest column, ready for the next burst.
  advance_ring(set);
}

// Call once per frame for each set, as velocities are steps per frame.
void move_particles(const ParticleSet& set) {
  for (int row = 0; row < set.drawn_rows; ++row) {
    for (int column = 0; column < set.columns; ++column) {
      Particle& p = particle_at(set, row, column);
      p.x += p.dx;
      p.y += p.dy;
    }
  }
}

void draw_shield_sparks(DrawList& list) {
  draw_set(list, SHIELD_SPARK_SET, shield_sparks, SPARK_POINT_SIZE, SPARK_COLOUR);
}
void draw_hit_sparks(DrawList& list) { draw_set(list, HIT_SPARK_SET, hit_sparks, SPARK_POINT_SIZE, SPARK_COLOUR); }
void draw_ship_debris(DrawList& list) {
  // The debris takes the tint of the ship flown, so the pieces match it.
  draw_set(list, SHIP_DEBRIS_SET, ship_debris, DEBRIS_POINT_SIZE, SHIP_TINT[player_ship_type()]);
}
void draw_rock_debris(DrawList& list) {
  draw_set(list, ROCK_DEBRIS_SET, rock_debris, DEBRIS_POINT_SIZE, ROCK_DEBRIS_COLOUR);
}
