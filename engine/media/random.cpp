/*
 * A linear congruential generator with one 32-bit state shared by all callers, so each extra draw
 * shifts the numbers everyone gets afterwards.
 */
#include "media/random.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace {
constexpr unsigned START_SEED = 1;
unsigned rand_state = START_SEED;

// A run that must repeat itself (an end-to-end test, a benchmark) names its seed here.
constexpr const char* FIXED_SEED_VARIABLE = "VYA_SEED";

bool fixed_seed(unsigned& seed) {
  const char* text = std::getenv(FIXED_SEED_VARIABLE);
  // strtoul would accept leading spaces and a sign, so the first character must be a digit.
  if (text == nullptr || *text < '0' || *text > '9') return false;
  char* end = nullptr;
  errno = 0;
  const unsigned long value = std::strtoul(text, &end, 10);
  if (errno != 0 || *end != '\0' || value > 0xFFFFFFFFul) return false;
  seed = static_cast<unsigned>(value);
  return true;
}
}  // namespace

int game_rand() {
  // The product wraps at 32 bits by design of the method. From state 1 it gives 2745024, and the
  // shift below returns 41.
  rand_state = rand_state * 214013u + 2531011u;
  return static_cast<int>((rand_state >> 16) & 0x7FFF);
}

double random_fraction() { return static_cast<double>(game_rand()) / GAME_RAND_MAX; }

void seed_game_rand(unsigned seed) { rand_state = seed; }

unsigned game_rand_state() { return rand_state; }

unsigned seed_from_time() {
  unsigned seed;
  if (!fixed_seed(seed)) seed = static_cast<unsigned>(std::time(nullptr));
  return seed;
}

void seed_game_rand_from_time() { seed_game_rand(seed_from_time()); }

void reset_random_state() { seed_game_rand(START_SEED); }
