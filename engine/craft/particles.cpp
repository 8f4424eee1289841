#include "craft/particles.h"

ParticleSet shield_sparks{};
ParticleSet hit_sparks{};
ParticleSet ship_debris{};
ParticleSet rock_debris{};

void spawn_burst(ParticleSet&, int, double, double) {}
void advance_ring(ParticleSet&) {}
void park_particles() {}
void draw_shield_sparks() {}
void draw_hit_sparks() {}
void draw_ship_debris() {}
void draw_rock_debris() {}
void run_game_over() {}
