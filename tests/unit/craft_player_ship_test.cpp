/*
 * Checks the fighters' start values and the limits of steering. fly sets up the chosen fighter; a
 * test then writes a position into the shared ship state and steps it with move_player_ship, one
 * direction a call. Positions and speeds are fractions of the screen while width and height are
 * pixels, hence the 48.0 / 800 in the right-hand limit.
 */
#include "craft_fixture.h"
#include "state/ship.h"

using vya::ship;

namespace {

class PlayerShipTest : public CraftTest {};

TEST_F(PlayerShipTest, EachFighterStartsWithItsTableValues) {
  struct Case {
    int ship;
    double speed;
    int shield, hull, energy;
  };
  const Case cases[] = {{SHIP_SARUNE, 0.02, 200, 80, 100},
                        {SHIP_MORRASK, 0.015, 220, 100, 150},
                        {SHIP_TESSALINE, 0.01, 280, 160, 200}};
  for (const Case& c : cases) {
    fly(c.ship);
    SCOPED_TRACE(c.ship);
    EXPECT_EQ(ship.player_x, 0.4);
    EXPECT_EQ(ship.player_y, 0.05);
    EXPECT_EQ(ship.player_speed, c.speed);
    EXPECT_EQ(ship.player_w, 48.0);
    EXPECT_EQ(ship.player_h, 48.0);
    for (int k = 0; k < SIDE_COUNT; ++k) {
      EXPECT_EQ(ship.shield_max[k], c.shield);
      EXPECT_EQ(ship.shield[k], c.shield);
    }
    EXPECT_EQ(ship.hull, c.hull);
    EXPECT_EQ(ship.hull_max, c.hull);
    EXPECT_EQ(ship.gun_energy, c.energy);
    EXPECT_EQ(ship.gun_energy_max, c.energy);
  }
}

TEST_F(PlayerShipTest, SteeringStaysInsideThePlayfield) {
  fly(SHIP_SARUNE);
  // One step is 0.02 here, so the move would end at -0.01 and must be held at exactly 0.
  ship.player_x = 0.01;
  move_player_ship(STEER_LEFT);
  EXPECT_EQ(ship.player_x, 0.0);

  // 0.69 + 0.02 would pass the upper limit of 0.7; below, 0.06 - 0.02 would pass the lower limit
  // of 0.05.
  ship.player_y = 0.69;
  move_player_ship(STEER_UP);
  EXPECT_EQ(ship.player_y, 0.7);
  ship.player_y = 0.06;
  move_player_ship(STEER_DOWN);
  EXPECT_EQ(ship.player_y, 0.05);

  // Neither value is a steering direction, so the position must stay as the steps above left it.
  move_player_ship(4);
  move_player_ship(-1);
  EXPECT_EQ(ship.player_x, 0.0);
  EXPECT_EQ(ship.player_y, 0.05);
}

TEST_F(PlayerShipTest, CrossingThePlayfieldStopsAtTheHudForEveryFighter) {
  struct Case {
    int ship;
    int frames;
  };
  // The way is 0.84 - 0.06 = 0.78, which takes 39 steps of 0.02, 52 of 0.015 or 78 of 0.01.
  for (const Case& c : {Case{SHIP_SARUNE, 39}, Case{SHIP_MORRASK, 52}, Case{SHIP_TESSALINE, 78}}) {
    fly(c.ship);
    ship.player_x = 0.0;
    int frames = 0;
    // The cap of 1000 ends the loop even if the ship never reaches the limit.
    while (ship.player_x < 0.84 - 48.0 / 800 && frames < 1000) {
      move_player_ship(STEER_RIGHT);
      ++frames;
    }
    EXPECT_EQ(ship.player_x, 0.84 - 48.0 / 800) << "ship " << c.ship;
    // Summed fractions can fall just short of the limit and need one step more, so the count may
    // be off by one.
    EXPECT_NEAR(frames, c.frames, 1) << "ship " << c.ship;
    move_player_ship(STEER_RIGHT);
    EXPECT_EQ(ship.player_x, 0.84 - 48.0 / 800);
  }
}

}  // namespace
