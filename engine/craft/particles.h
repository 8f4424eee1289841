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

// A set is rows x columns; a column is one burst, a row one particle of every burst. Only the
// first drawn_rows rows are drawn and moved.
struct ParticleSet {
  Particle* particles;  // row-major: particles[row * columns + column]
  int rows;
  int columns;
  int drawn_rows;
  int* ring;  // the set's ring index (a flight counter): the column the next burst fills
};

extern ParticleSet shield_sparks;
extern ParticleSet hit_sparks;
extern ParticleSet ship_debris;
extern ParticleSet rock_debris;

// Where parked particles wait, off the screen.
constexpr double PARKED_POSITION = -1.0;
// Velocities are (r / 32767 - 0.5) / BURST_SPREAD_DIVISOR on each axis.
constexpr double BURST_SPREAD_DIVISOR = 20.0;

inline Particle& particle_at(const ParticleSet& set, int row, int column) {
  return set.particles[row * set.columns + column];
}

// Fills rows 0..count-1 of the ring's column around (cx, cy), drawing dx then dy for each row.
// The ring index is left as it is: the caller advances it.
void spawn_burst(ParticleSet& set, int count, double cx, double cy);
// Advances the set's ring index by one, back to 0 after its last column.
void advance_ring(ParticleSet& set);
// A burst around the centre of a box (lower-left corner, size in pixels), then the ring advanced.
void burst_from_box(ParticleSet& set, int count, double x, double y, double w, double h);
// Every particle of the four sets off screen and still.
void park_particles();
// One frame of flight of the drawn rows of a set.
void move_particles(ParticleSet& set);
// Each draws its set at the particles' positions, then moves it one frame.
void draw_shield_sparks();
void draw_hit_sparks();
void draw_ship_debris();
void draw_rock_debris();

// The lost ship's explosion, the game-over banner and the countdown back to the menu; called
// every frame while the hull is gone.
void run_game_over();
