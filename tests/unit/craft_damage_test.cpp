/*
 * Follows a hit from damage_player through the shield of the side struck to the hull, with the
 * knock-back, sparks and sound it causes. Each test flies a ship to get its full shields and hull,
 * changes only the values its case needs, and then reads the shared ship and run state. A shield
 * that is up takes the whole hit; one at or below zero passes it to the hull.
 */
#include "craft/damage.h"
#include "craft_fixture.h"
#include "persist/settings.h"
#include "state/run.h"
#include "state/ship.h"

using vya::run;
using vya::settings;
using vya::ship;

namespace {

class DamageTest : public CraftTest {};

// Side codes count from 1 but the shield array from 0, hence the minus one here and below.
constexpr int FRONT = SIDE_FRONT - 1;

constexpr const char* SHIELD_HIT = "./sfx/sfx_shield_1.wav";
constexpr const char* HULL_HIT = "./sfx/sfx_shield_2.wav";

TEST_F(DamageTest, SaruneFrontShieldTakesTwentyShotsThenTheHullEachWithItsSound) {
  fly(SHIP_SARUNE);
  settings.sfx_on = 1;
  SoundLog sounds;
  for (int shot = 1; shot <= 20; ++shot) {
    damage_player(SIDE_FRONT, HIT_LASER);
    // Ten points a shot bring the shield to exactly 0.0 on the twentieth, which still spares the
    // hull; the twenty-first costs 10 hull.
    ASSERT_EQ(ship.shield[FRONT], 200.0 - 10 * shot) << "shot " << shot;
    ASSERT_EQ(ship.hull, 80);
  }
  EXPECT_EQ(sounds.paths(), std::vector<std::string>(20, SHIELD_HIT));
  sounds.clear();
  damage_player(SIDE_FRONT, HIT_LASER);
  EXPECT_EQ(ship.shield[FRONT], 0.0);
  EXPECT_EQ(ship.hull, 70);
  EXPECT_EQ(ship.shield[SIDE_REAR - 1], 200.0);
  EXPECT_EQ(sounds.paths(), std::vector<std::string>{HULL_HIT});
}

TEST_F(DamageTest, BreakingHitIsAbsorbedAndLeavesMinusOneThenHullGoesBelowZero) {
  fly(SHIP_SARUNE);
  ship.shield[FRONT] = 5.0;
  damage_player(SIDE_FRONT, HIT_LASER);
  // 5 - 10 would be -5, but a broken shield is stored as -1 and the excess is not passed on. The
  // next hit sets it to 0.0 and takes the hull.
  EXPECT_EQ(ship.shield[FRONT], -1.0);
  EXPECT_EQ(ship.hull, 80);

  ship.hull = 5;
  damage_player(SIDE_FRONT, HIT_LASER);
  EXPECT_EQ(ship.shield[FRONT], 0.0);
  EXPECT_EQ(ship.hull, -5);
}

// The ship starts at 0.05 and a front ram pushes it down by 0.05. The first leaves it exactly on
// the edge, which is still allowed; the second takes it below and empties the hull, though the
// shield was up.
TEST_F(DamageTest, SecondFrontRamAtTheBottomPushesTheShipOffAndLosesIt) {
  fly(SHIP_SARUNE);
  damage_player(SIDE_FRONT, HIT_RAM);
  EXPECT_EQ(ship.player_y, 0.0);
  EXPECT_EQ(ship.hull, 80);
  EXPECT_EQ(ship.shield[FRONT], 192.0);
  damage_player(SIDE_FRONT, HIT_RAM);
  EXPECT_LT(ship.player_y, 0.0);
  EXPECT_EQ(ship.hull, 0);
}

TEST_F(DamageTest, RamWithShieldUpKnocksTheShipAwayFromTheSideHit) {
  struct Case {
    int side;
    int kind;
    double dx, dy;
    int points;
  };
  const Case cases[] = {
      {SIDE_FRONT, HIT_RAM, 0, -0.05, 8}, {SIDE_REAR, HIT_RAM, 0, 0.05, 8},    {SIDE_LEFT, HIT_RAM, 0.05, 0, 8},
      {SIDE_RIGHT, HIT_RAM, -0.05, 0, 8}, {SIDE_LEFT, HIT_LASER, 0, 0, 10},    {SIDE_REAR, HIT_ION, 0, 0, 15},
      {SIDE_RIGHT, HIT_NEUTRON, 0, 0, 20},
  };
  for (const Case& c : cases) {
    // Flying again restores full shields of 280, so each case is measured alone.
    fly(SHIP_TESSALINE);
    ship.player_x = 0.4;
    ship.player_y = 0.3;
    damage_player(c.side, c.kind);
    EXPECT_DOUBLE_EQ(ship.player_x, 0.4 + c.dx) << "side " << c.side << " kind " << c.kind;
    EXPECT_DOUBLE_EQ(ship.player_y, 0.3 + c.dy) << "side " << c.side << " kind " << c.kind;
    EXPECT_EQ(ship.shield[c.side - 1], 280.0 - c.points);
    EXPECT_EQ(ship.hull, 160);
  }
}

TEST_F(DamageTest, RamOnADownedShieldTakesHullAndThrowsSparksWithoutKnockBack) {
  fly(SHIP_MORRASK);
  ship.player_x = 0.3;
  ship.player_y = 0.2;
  ship.shield[SIDE_LEFT - 1] = -1.0;
  run.shield_spark_ring = 9;

  damage_player(SIDE_LEFT, HIT_RAM);

  EXPECT_EQ(ship.hull, 92);
  EXPECT_EQ(ship.shield[SIDE_LEFT - 1], 0.0);
  EXPECT_EQ(ship.player_x, 0.3);
  EXPECT_EQ(ship.player_y, 0.2);
  EXPECT_EQ(run.shield_spark_ring, 0) << "the ring wraps after its last column";
  // The sparks start at the ship's centre: half of 48 pixels is 0.03 across and 0.04 up, giving
  // 0.33 and 0.24.
  const double cx = 0.3 + 48.0 / 800 * 0.5, cy = 0.2 + 48.0 / 600 * 0.5;
  for (int row = 0; row < 49; ++row) {
    ASSERT_EQ(particle_at(shield_sparks, row, 9).x, cx);
    ASSERT_EQ(particle_at(shield_sparks, row, 9).y, cy);
  }
  // A burst fills only rows 0 to 48 of its column; the last row stays parked.
  EXPECT_EQ(particle_at(shield_sparks, 49, 9).x, PARKED_POSITION);
}

TEST_F(DamageTest, SideCodesOutsideOneToFourChangeNothing) {
  fly(SHIP_SARUNE);
  settings.sfx_on = 1;
  // With the front shield down, a hit wrongly accepted would show in the hull at once.
  ship.shield[FRONT] = 0.0;
  for (int side : {0, 5, -1}) {
    damage_player(side, HIT_RAM);
    damage_player(side, HIT_LASER);
  }
  damage_player(SIDE_FRONT, 4);
  EXPECT_EQ(ship.hull, 80);
  EXPECT_EQ(ship.player_x, 0.4);
  EXPECT_EQ(ship.player_y, 0.05);
  EXPECT_EQ(run.shield_spark_ring, 0);
  EXPECT_EQ(sfx_next, 0) << "nothing is played";
}

}  // namespace
