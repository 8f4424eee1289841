#pragma once
// Program-start flight state with a seeded generator, and small builders for rocks and shots.

#include <gtest/gtest.h>

#include "craft/gharn.h"
#include "craft/player_ship.h"
#include "media/random.h"
#include "state/run.h"
#include "state/world.h"

class FlightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_game_state();
    seed_game_rand(1234);
  }

  // A 48x48 ship with its lower-left corner at (x, y).
  static void place_ship(double x, double y) {
    vya::ship.player_x = x;
    vya::ship.player_y = y;
    vya::ship.player_w = 48.0;
    vya::ship.player_h = 48.0;
  }

  static SpaceObject make_rock(double x, double y, double w, double h, int hit_points = 100) {
    return SpaceObject{x, y, 0.02, w, h, hit_points, hit_points, 100, 4, 1};
  }

  static Shot make_shot(double x, double y, double w, double h, int damage = 20) {
    return Shot{x, y, 0.0, 0.04, w, h, static_cast<double>(damage), 517, 1};
  }

  static double ship_right() { return vya::ship.player_x + vya::ship.player_w / SCREEN_W_PX; }
  static double ship_top() { return vya::ship.player_y + vya::ship.player_h / SCREEN_H_PX; }
};
