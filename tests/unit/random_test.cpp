/*
 * Pins the game's random numbers: the sequence a seed gives, its range, and where the start-up
 * seed comes from. The generator keeps one state for the whole program, so each test seeds it
 * before drawing.
 */
#include "media/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

TEST(GameRandom, ClassicSequenceForAKnownSeed) {
  seed_game_rand(1);
  const int expected[] = {41, 18467, 6334, 26500, 19169};
  for (int e : expected) EXPECT_EQ(game_rand(), e);
}

TEST(GameRandom, StaysWithin0To32767AndRepeatsForTheSameSeed) {
  seed_game_rand(12345);
  int first[1000];
  int lowest = 32767, highest = 0;
  for (int& v : first) {
    v = game_rand();
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 32767);
  EXPECT_GT(highest, 32000);
  seed_game_rand(12345);
  for (int v : first) EXPECT_EQ(game_rand(), v);
}

namespace {
int first_value_for_seed(unsigned seed) {
  seed_game_rand(seed);
  return game_rand();
}
}  // namespace

// A decimal VYA_SEED fixes the start-up seed; anything else leaves the seed to the clock.
TEST(GameRandom, StartUpSeedComesFromVyaSeedWhenItHoldsANumber) {
  setenv("VYA_SEED", "1", 1);
  seed_game_rand_from_time();
  EXPECT_EQ(game_rand(), 41);
  setenv("VYA_SEED", "4294967295", 1);
  seed_game_rand_from_time();
  // Drawn before the comparison, because first_value_for_seed seeds the generator again.
  const int largest_seed_first = game_rand();
  EXPECT_EQ(largest_seed_first, first_value_for_seed(4294967295u));

  for (const char* bad : {"", "abc", "12x", "-5", "4294967296", " 7"}) {
    setenv("VYA_SEED", bad, 1);
    // The clock is read on both sides of the call, so a second that ticks over in between still
    // matches one of the two.
    const unsigned before = static_cast<unsigned>(std::time(nullptr));
    seed_game_rand_from_time();
    const int got = game_rand();
    const unsigned after = static_cast<unsigned>(std::time(nullptr));
    EXPECT_TRUE(got == first_value_for_seed(before) || got == first_value_for_seed(after)) << "'" << bad << "'";
  }
  // The environment belongs to the whole process and would otherwise reach later tests.
  unsetenv("VYA_SEED");
}
