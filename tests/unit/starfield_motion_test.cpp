// Star motion: speed by depth, direction by screen, and the wrap back to the far edge.
#include <gtest/gtest.h>

#include "media/starfield.h"

namespace {

class StarfieldMotion : public ::testing::Test {
 protected:
  void SetUp() override {
    init_starfield();
    for (int i = 0; i < STAR_COUNT; i++) stars[i] = {0.5, 0.5, 0.0};
  }
};

// A wrapped coordinate must be exactly 1, not 1 minus the overshoot.
void expect_coordinate(double actual, double expected) {
  if (expected == 1.0) {
    EXPECT_EQ(actual, 1.0);
  } else {
    EXPECT_DOUBLE_EQ(actual, expected);
  }
}

TEST_F(StarfieldMotion, MovesByDepthAndWrapsToExactlyOne) {
  struct Case {
    Star start;
    int vertical;
    Star expected;
  };
  const Case cases[] = {
      {{0.5, 0.5, 0.5}, 0, {0.49, 0.5, 0.5}},
      {{0.5, 0.5, 0.5}, 1, {0.5, 0.49, 0.5}},
      {{0.01, 0.3, 1.0}, 0, {1.0, 0.3, 1.0}},  // to -0.01, placed at the right edge at once
      {{0.3, 0.01, 1.0}, 1, {0.3, 1.0, 1.0}},  // re-enters at the top, same x
      {{0.02, 0.3, 1.0}, 0, {1.0, 0.3, 1.0}},  // landing on 0 wraps as well
      {{0.01, 0.5, 1.0}, 1, {0.01, 0.48, 1.0}},  // falling stars leave x alone
  };
  for (const Case& c : cases) {
    stars[0] = c.start;
    move_starfield(c.vertical);
    expect_coordinate(stars[0].x, c.expected.x);
    expect_coordinate(stars[0].y, c.expected.y);
    EXPECT_EQ(stars[0].depth, c.expected.depth);
  }
}

TEST_F(StarfieldMotion, StarOfDepthZeroNeverMoves) {
  stars[7] = {0.25, 0.75, 0.0};
  for (int frame = 0; frame < 2000; frame++) move_starfield(frame % 2);
  EXPECT_EQ(stars[7].x, 0.25);
  EXPECT_EQ(stars[7].y, 0.75);
}

TEST_F(StarfieldMotion, ChangingDirectionKeepsPositions) {
  stars[3] = {0.6, 0.4, 0.5};
  move_starfield(1);
  move_starfield(0);
  EXPECT_DOUBLE_EQ(stars[3].x, 0.59);
  EXPECT_DOUBLE_EQ(stars[3].y, 0.39);
}

}  // namespace
