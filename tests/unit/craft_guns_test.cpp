/*
 * Covers the player's guns from the energy check to the shots placed in the list, and the
 * recharging that pays for them. fire_guns reads the gun mode and energy, spends the cost and
 * fills free slots; recharge_gun_energy restores energy up to a cap set by the hull, and
 * recharge_shields takes its rate from the energy left. The tests set these shared values directly
 * after flying a ship, which fills them.
 */
#include "craft_fixture.h"
#include "persist/settings.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::settings;
using vya::ship;

namespace {

class GunsTest : public CraftTest {};

// Each mode's volley: its energy cost, its shots and its one sound; a refused volley is silent.
TEST_F(GunsTest, VolleyAtExactCostFiresWithItsSoundAndJustBelowItIsRefusedSilently) {
  const struct {
    int mode;
    int cost;
    int shots;
    const char* sound;
  } volleys[] = {
      {0, 10, 2, "./sfx/sfx_gun_2.wav"},   {1, 15, 2, "./sfx/sfx_gun_6.wav"},
      {2, 20, 2, "./sfx/sfx_gun_7.wav"},   {3, 25, 4, "./sfx/sfx_gun_2_6.wav"},
      {4, 30, 4, "./sfx/sfx_gun_2_7.wav"},
  };
  for (const auto& v : volleys) {
    SCOPED_TRACE(v.mode);
    // Clears the last mode's shots, which would spoil the count, but also turns sound off, so
    // sfx_on has to be set after it.
    SetUp();
    fly(SHIP_TESSALINE);
    settings.sfx_on = 1;
    SoundLog sounds;
    flight.gun_mode = v.mode;
    // The combined modes cost the sum of their guns: 10 + 15 = 25 for mode 3 and 10 + 20 = 30 for
    // mode 4.
    ship.gun_energy = v.cost - 0.001;
    fire_guns();
    EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 0);
    EXPECT_EQ(ship.gun_energy, v.cost - 0.001);
    EXPECT_TRUE(sounds.paths().empty());

    ship.gun_energy = v.cost;
    fire_guns();
    EXPECT_EQ(ship.gun_energy, 0.0);
    EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), v.shots);
    EXPECT_EQ(sounds.paths(), std::vector<std::string>{v.sound});
  }
}

TEST_F(GunsTest, MorraskHoldsSixFullVolleys) {
  fly(SHIP_MORRASK);
  flight.gun_mode = GUNS_LASER_ION;
  // Six volleys at 25 use up 150 energy and leave 24 shots; the seventh finds nothing to pay with
  // and adds none.
  for (int volley = 0; volley < 7; ++volley) fire_guns();
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 24);
  EXPECT_EQ(ship.gun_energy, 0.0);
}

TEST_F(GunsTest, FullGunsFillFourSlotsLaserPairThenIonPair) {
  fly(SHIP_SARUNE);
  ship.player_x = 0.2;
  ship.player_y = 0.1;
  flight.gun_mode = GUNS_LASER_ION;
  fire_guns();
  struct Expected {
    double x, dx, dy, w;
    int texture;
    double damage;
  };
  // The ship is 0.06 wide and 0.08 high, so shots leave at x 0.209 and 0.245 and at y 0.18, its
  // top edge.
  const double wu = 48.0 / 800, top = 0.1 + 48.0 / 600;
  const Expected expected[] = {
      {0.2 + wu * 0.15, 0.0, 0.04, 4, 517, 20},
      {0.2 + wu * 0.75, 0.0, 0.04, 4, 517, 20},
      {0.2 + wu * 0.15, -0.001, 0.03, 8, 518, 25},
      {0.2 + wu * 0.75, 0.001, 0.03, 8, 518, 25},
  };
  for (int i = 0; i < 4; ++i) {
    const Shot& s = player_list[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(s.active, 1);
    EXPECT_DOUBLE_EQ(s.x, expected[i].x);
    EXPECT_DOUBLE_EQ(s.y, top);
    EXPECT_DOUBLE_EQ(s.dx, expected[i].dx);
    EXPECT_DOUBLE_EQ(s.dy, expected[i].dy);
    EXPECT_EQ(s.w, expected[i].w);
    EXPECT_EQ(s.h, 8.0);
    EXPECT_EQ(s.texture, expected[i].texture);
    EXPECT_EQ(s.damage, expected[i].damage);
  }
  EXPECT_EQ(player_list[4].active, 0);
}

TEST_F(GunsTest, ShotsTakeTheLowestFreeSlotsAndAreSkippedWhenNoneIsLeft) {
  fly(SHIP_TESSALINE);
  for (Shot& s : player_list) s.active = 1;
  player_list[5].active = 0;
  fire_guns();
  EXPECT_EQ(player_list[5].damage, 20.0) << "the left shot takes the one free slot";
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), MAX_PLAYER_SHOTS);
  EXPECT_EQ(ship.gun_energy, 190.0) << "the volley is paid although its right shot was skipped";

  // No slot is free now, yet the volley still costs its 10: payment depends on energy, not on room
  // in the list.
  fire_guns();
  EXPECT_EQ(ship.gun_energy, 180.0);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), MAX_PLAYER_SHOTS);
}

TEST_F(GunsTest, LostShipFiresNothing) {
  fly(SHIP_SARUNE);
  flight.game_over = 1;
  fire_guns();
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 0);
  // Energy is full, so the lost ship alone is what stops the volley, and nothing is spent.
  EXPECT_EQ(ship.gun_energy, 100.0);
}

TEST_F(GunsTest, GunEnergyRefillsAndIsCappedByTheHull) {
  fly(SHIP_SARUNE);
  ship.gun_energy = 0;
  for (int frame = 0; frame < 5; ++frame) recharge_gun_energy(2.0);
  EXPECT_EQ(ship.gun_energy, 10.0) << "one laser pair again after five frames";

  // Half of the hull's 80 halves the cap of 100.
  ship.hull = 40;
  ship.gun_energy = 100;
  recharge_gun_energy(2.0);
  EXPECT_EQ(ship.gun_energy, 50.0) << "energy above the new cap is lost at once";
  for (int frame = 0; frame < 30; ++frame) recharge_gun_energy(2.0);
  EXPECT_EQ(ship.gun_energy, 50.0);

  // A negative hull gives a cap of 0, not a negative one.
  ship.hull = -5;
  recharge_gun_energy(2.0);
  EXPECT_EQ(ship.gun_energy, 0.0);
  fire_guns();
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 0);
}

// The percentage is cut to a whole number before it is compared with 75, 50 and 25. 149.8 of 200
// is 74.9, taken as 74, so it already gets the lower rate; 49.9 is 24.95, taken as 24, and refills
// nothing.
TEST_F(GunsTest, ShieldRateFollowsTheTruncatedEnergyPercentage) {
  struct Case {
    double energy;  // of 200
    double rate;
  };
  const Case cases[] = {{200, 0.05}, {150, 0.05}, {149.8, 0.04}, {100, 0.04}, {99.9, 0.03},
                        {50, 0.03},  {49.9, 0.0}, {0, 0.0}};
  for (const Case& c : cases) {
    fly(SHIP_TESSALINE);
    ship.gun_energy = c.energy;
    ship.shield[0] = 100.0;
    ship.shield[1] = -1.0;
    recharge_shields();
    EXPECT_DOUBLE_EQ(ship.shield[0], 100.0 + c.rate) << "energy " << c.energy;
    EXPECT_DOUBLE_EQ(ship.shield[1], -1.0 + c.rate) << "a broken shield climbs back from -1";
    EXPECT_EQ(ship.shield[2], 280.0) << "a full shield stays full";
  }
}

TEST_F(GunsTest, ShieldRefillStopsAtItsMaximum) {
  fly(SHIP_SARUNE);
  // At full energy the rate is 0.05, so 199.98 would become 200.03 without the limit.
  ship.shield[3] = 199.98;
  recharge_shields();
  EXPECT_EQ(ship.shield[3], 200.0);
}

}  // namespace
