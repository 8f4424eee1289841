#include <gtest/gtest.h>

#include <algorithm>

#include "shell/random.h"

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
