/*
 * Checks which side each overlap test reports and what it changes besides: hit points, the
 * raider's hull and the hit count. Rectangles are placed by their lower left corner in fractions
 * of the screen but sized in pixels, so each case depends on the 800 x 600 conversion. The tests
 * set the shared ship, nav and progress state by hand, call one collision function, then read that
 * state back. A side of SIDE_NONE does not always mean a miss: an overlap whose bottoms are equal
 * still does its damage.
 */
#include "flight/collisions.h"

#include "flight_fixture.h"
#include "state/ship.h"
#include "state/world.h"

using vya::nav;
using vya::progress;
using vya::ship;

namespace {

class CollisionTest : public FlightTest {
 protected:
  // The ship is placed after the base set-up so that nothing there can undo the position.
  void SetUp() override {
    FlightTest::SetUp();
    place_ship(0.4, 0.25);
  }
};

// Where a single rock lies against the ship, and what the ram test reports.
struct RamCase {
  const char* name;
  double dx, dy;  // rock corner relative to the ship's corner
  // In pixels, unlike the offsets: 64 is 0.08 of the screen's width and about 0.107 of its height.
  double w, h;
  int side;
};

// The rear rock starts 0.1 below the ship and is 0.107 high, so it overlaps by only 0.007. A tall
// rock reads left or right by its left edge against the ship's; with the left edges equal it falls
// to the rear.
TEST_F(CollisionTest, RamClassifiesTheSideOfTheShipThatTouchesTheRock) {
  const RamCase cases[] = {
      {"rock above, overlapping the nose", 0.0, 0.06, 64, 64, SIDE_FRONT},
      {"rock below, overlapping the tail", 0.0, -0.1, 64, 64, SIDE_REAR},
      {"tall rock past the left edge", -0.05, -0.05, 128, 128, SIDE_LEFT},
      {"tall rock past the right edge", 0.05, -0.05, 128, 128, SIDE_RIGHT},
      {"tall rock with the same left edge", 0.0, -0.05, 128, 128, SIDE_REAR},
      {"equal bottoms", 0.02, 0.0, 64, 64, SIDE_NONE},
  };
  for (const RamCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh rock for each case starts at 100 hit points, so 50 left means exactly one hit.
    nav.enemies[0] = make_rock(ship.player_x + c.dx, ship.player_y + c.dy, c.w, c.h);
    EXPECT_EQ(collide_player_enemies(nav.enemies, 1), c.side);
    EXPECT_EQ(nav.enemies[0].hit_points, 50) << "every overlapping rock loses 50";
  }
}

TEST_F(CollisionTest, RectanglesThatOnlyShareAnEdgeDoNotTouch) {
  place_ship(0.5, 0.25);
  // 100 x 75 pixels is 0.125 x 0.125: the edges below are exact.
  const SpaceObject edges[] = {
      make_rock(ship_right(), ship.player_y, 100, 75),
      make_rock(ship.player_x - 0.125, ship.player_y, 100, 75),
      make_rock(ship.player_x, ship_top(), 100, 75),
      make_rock(ship.player_x, ship.player_y - 0.125, 100, 75),
  };
  for (const SpaceObject& rock : edges) {
    nav.enemies[0] = rock;
    EXPECT_EQ(collide_player_enemies(nav.enemies, 1), SIDE_NONE);
    EXPECT_EQ(nav.enemies[0].hit_points, 100);
    EXPECT_EQ(collide_enemy_shot_player(make_shot(rock.x, rock.y, rock.w, rock.h)), SIDE_NONE);
  }
  // The count is compared with its value before the call, as the shot starts exactly on the rock's
  // right edge, 0.5 + 0.08.
  const int hits = progress.shots_hit;
  nav.enemies[0] = make_rock(0.5, 0.5, 64, 64);
  EXPECT_EQ(collide_shot_enemies(nav.enemies, make_shot(0.5 + 64 / SCREEN_W_PX, 0.5, 4, 8), 1), 0);
  EXPECT_EQ(progress.shots_hit, hits);
}

// The scan stops at the first rock that yields a side, so later rocks keep their hit points. Equal
// bottoms yield none: that rock is damaged and the scan goes on.
TEST_F(CollisionTest, OnlyTheLowestOverlappingRockDecidesUnlessItsBottomEqualsTheShips) {
  nav.enemies[0] = make_rock(ship.player_x, ship.player_y + 0.06, 64, 64);  // front
  nav.enemies[1] = make_rock(ship.player_x, ship.player_y - 0.1, 64, 64);   // rear
  EXPECT_EQ(collide_player_enemies(nav.enemies, 2), SIDE_FRONT);
  EXPECT_EQ(nav.enemies[0].hit_points, 50);
  EXPECT_EQ(nav.enemies[1].hit_points, 100);

  nav.enemies[0] = make_rock(ship.player_x + 0.01, ship.player_y, 64, 64);  // equal bottoms: on to the next
  nav.enemies[1] = make_rock(ship.player_x, ship.player_y - 0.1, 64, 64);
  EXPECT_EQ(collide_player_enemies(nav.enemies, 2), SIDE_REAR);
  EXPECT_EQ(nav.enemies[0].hit_points, 50);
  EXPECT_EQ(nav.enemies[1].hit_points, 50);

  nav.enemies[0].active = 0;  // an inactive rock is passed over
  nav.enemies[1] = make_rock(ship.player_x, ship.player_y - 0.1, 64, 64);
  EXPECT_EQ(collide_player_enemies(nav.enemies, 2), SIDE_REAR);
  // Still the 50 left by the step before: being inactive, it lost nothing more.
  EXPECT_EQ(nav.enemies[0].hit_points, 50);
}

// Here the shot takes the ship's place in the side test: a shot whose left edge lies right of the
// ship's reads left, even close to the right edge.
TEST_F(CollisionTest, EnemyShotIsTheFirstRectangleSoAThinShotInsideTheShipReadsLeft) {
  struct {
    const char* name;
    double x, y;
    int side;
  } cases[] = {
      {"inside, near the right edge", ship_right() - 6 / SCREEN_W_PX, ship.player_y + 0.02, SIDE_LEFT},
      {"inside, near the left edge", ship.player_x + 1 / SCREEN_W_PX, ship.player_y + 0.02, SIDE_LEFT},
      {"straddling the left edge", ship.player_x - 2 / SCREEN_W_PX, ship.player_y + 0.02, SIDE_RIGHT},
      {"straddling the top", ship.player_x + 0.02, ship_top() - 0.005, SIDE_FRONT},
      {"straddling the bottom", ship.player_x + 0.02, ship.player_y - 0.005, SIDE_REAR},
      {"bottoms equal", ship.player_x + 0.02, ship.player_y, SIDE_NONE},
      {"beside the ship", ship_right() + 0.01, ship.player_y + 0.02, SIDE_NONE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(collide_enemy_shot_player(make_shot(c.x, c.y, 4, 8)), c.side);
  }
}

TEST_F(CollisionTest, PlayerShotDamagesTheFirstRockItOverlapsAndCountsTheHit) {
  nav.enemies[0] = make_rock(0.5, 0.5, 64, 64, 20);
  nav.enemies[1] = make_rock(0.5, 0.5, 64, 64, 20);
  Shot shot = make_shot(0.52, 0.495, 8, 8, 25);  // straddles the bottom edge
  EXPECT_EQ(collide_shot_enemies(nav.enemies, shot, 2), SIDE_FRONT);
  EXPECT_EQ(nav.enemies[0].hit_points, -5);
  EXPECT_EQ(nav.enemies[1].hit_points, 20);
  EXPECT_EQ(progress.shots_hit, 1);
  // A hit does not clear the caller's shot, so one left in place can hit again, as the next step
  // does.
  EXPECT_EQ(shot.active, 1);

  nav.enemies[1].y = 0.45;  // the shot's bottom equals rock 0's: it goes on and hits rock 1 too
  shot.y = 0.5;
  EXPECT_EQ(collide_shot_enemies(nav.enemies, shot, 2), SIDE_LEFT);
  EXPECT_EQ(nav.enemies[0].hit_points, -30);
  EXPECT_EQ(nav.enemies[1].hit_points, -5);
  // One hit from before plus two from this call, rock 0 being counted although it gave no side.
  EXPECT_EQ(progress.shots_hit, 3);
}

TEST_F(CollisionTest, ShotOnTheRaiderTakesTruncatedDamageAndCountsEvenWithoutASide) {
  nav.gharn_x = 0.4;
  nav.gharn_y = 0.8;
  nav.gharn_w = 48.0;
  nav.gharn_h = 48.0;
  nav.gharn_hull = 150;
  Shot shot = make_shot(0.41, 0.79, 8, 8, 25);
  shot.damage = 25.7;
  EXPECT_EQ(collide_shot_gharn(shot), SIDE_FRONT);
  EXPECT_EQ(nav.gharn_hull, 124);  // 150 - 25.7 = 124.3
  shot.y = nav.gharn_y;
  EXPECT_EQ(collide_shot_gharn(shot), SIDE_NONE);
  // The fraction is dropped after each hit, not from the damage: 124 - 25.7 = 98.3 becomes 98.
  EXPECT_EQ(nav.gharn_hull, 98);
  EXPECT_EQ(progress.shots_hit, 2);
  shot.x = 0.1;
  EXPECT_EQ(collide_shot_gharn(shot), SIDE_NONE);
  EXPECT_EQ(progress.shots_hit, 2);
}

}  // namespace
