/*
 * Linear congruential generator on one shared state, so equal seeds repeat the same draws.
 */
#include "shell/random.h"

#include <ctime>

namespace {
constexpr unsigned START_SEED = 1;
unsigned rand_state = START_SEED;
}

int game_rand() {
  // Unsigned wraparound is the modulus; from seed 1 the state becomes 2745024 and the draw 41.
  rand_state = rand_state * 214013u + 2531011u;
  return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

double random_fraction() { return static_cast<double>(game_rand()) / GAME_RAND_MAX; }

void seed_game_rand(unsigned seed) { rand_state = seed; }

void seed_game_rand_from_time() { seed_game_rand(static_cast<unsigned>(std::time(nullptr))); }

void reset_random_state() { seed_game_rand(START_SEED); }
