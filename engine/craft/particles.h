#pragma once
// Sparks and debris: four sets, each a ring of bursts of points in straight flight.

struct Particle {
  double x;
  double y;
  double dx;
  double dy;
};

constexpr int SHIELD_SPARK_ROWS = 50, SHIELD_SPARK_COLUMNS = 10;
constexpr int HIT_SPARK_ROWS = 20, HIT_SPARK_COLUMNS = 10;
constexpr int SHIP_DEBRIS_ROWS = 200, SHIP_DEBRIS_COLUMNS = 5;
constexpr int ROCK_DEBRIS_ROWS = 200, ROCK_DEBRIS_COLUMNS = 5;

// A set is rows x columns; a column is one burst.
struct ParticleSet {
  Particle* particles;  // row-major: particles[row * columns + column]
  int rows;
  int columns;
  int* ring;  // the set's ring index
};

extern ParticleSet shield_sparks;
extern ParticleSet hit_sparks;
extern ParticleSet ship_debris;
extern ParticleSet rock_debris;

void spawn_burst(ParticleSet& set, int count, double cx, double cy);
// Advances the set's ring index by one, back to 0 after its last column.
void advance_ring(ParticleSet& set);
// Every particle of the four sets off screen and still.
void park_particles();
void draw_shield_sparks();
void draw_hit_sparks();
void draw_ship_debris();
void draw_rock_debris();
void run_game_over();
