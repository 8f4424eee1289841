#pragma once
// Sparks and debris: four sets, each a ring of bursts of points in straight flight.

#include "media/draw_list.h"
#include "state/world.h"

// A set is rows x columns; a column is one burst, a row one particle of every burst. Only the
// first drawn_rows rows are drawn and moved. The particles are the NAV's (a NAV's set-up parks
// them); the ring index, the column the next burst fills, is the run's.
struct ParticleSet {
  Particle* particles;  // row-major: particles[row * columns + column]
  int rows;
  int columns;
  int drawn_rows;
  int* ring;
};

// The sets' tags (DrawObject::PARTICLES).
enum ParticleSetId { SHIELD_SPARK_SET, HIT_SPARK_SET, SHIP_DEBRIS_SET, ROCK_DEBRIS_SET };

extern const ParticleSet shield_sparks;
extern const ParticleSet hit_sparks;
extern const ParticleSet ship_debris;
extern const ParticleSet rock_debris;

// Velocities are (r / 32767 - 0.5) / BURST_SPREAD_DIVISOR on each axis.
constexpr double BURST_SPREAD_DIVISOR = 20.0;

inline Particle& particle_at(const ParticleSet& set, int row, int column) {
  return set.particles[row * set.columns + column];
}

// Fills rows 0..count-1 of the ring's column around (cx, cy), drawing dx then dy for each row.
// The ring index is left as it is: the caller advances it.
void spawn_burst(const ParticleSet& set, int count, double cx, double cy);
// Advances the set's ring index by one, back to 0 after its last column.
void advance_ring(const ParticleSet& set);
// A burst around the centre of a box (lower-left corner, size in pixels), then the ring advanced.
void burst_from_box(const ParticleSet& set, int count, double x, double y, double w, double h);
// One frame of flight of the drawn rows of a set.
void move_particles(const ParticleSet& set);
// Each draws its set at the particles' positions: one item of points, in row-major order over the
// drawn rows.
void draw_shield_sparks(DrawList& list);
void draw_hit_sparks(DrawList& list);
void draw_ship_debris(DrawList& list);
void draw_rock_debris(DrawList& list);
