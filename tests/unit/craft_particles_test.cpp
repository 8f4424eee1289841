/*
 * Checks particle bursts down to single cells of a set, read with particle_at by row and then
 * column. spawn_burst fills one column, the one that the set's ring index in run points at, and
 * leaves the index alone, so the caller steps it with advance_ring. Cells that no burst has filled
 * hold PARKED_POSITION, which is how the tests tell untouched rows and columns.
 */
#include "craft_fixture.h"
#include "state/run.h"

using vya::run;

namespace {

class ParticlesTest : public CraftTest {};

TEST_F(ParticlesTest, BurstDrawsDxThenDyForEachRowInTurn) {
  // The seed is set twice: once to take six raw draws, once so that the burst consumes the same
  // six. Row 2, for example, takes draws[4] for dx and draws[5] for dy.
  seed_game_rand(77);
  int draws[6];
  for (int& d : draws) d = game_rand();
  seed_game_rand(77);
  run.hit_spark_ring = 4;
  spawn_burst(hit_sparks, 3, 0.5, 0.6);
  for (int row = 0; row < 3; ++row) {
    const Particle& p = particle_at(hit_sparks, row, 4);
    EXPECT_EQ(p.x, 0.5);
    EXPECT_EQ(p.y, 0.6);
    // Dividing by 32767.0 maps a draw to 0..1, and taking off 0.5 centres it, so velocities run
    // from -0.025 to 0.025.
    EXPECT_EQ(p.dx, (draws[2 * row] / 32767.0 - 0.5) / 20) << "row " << row;
    EXPECT_EQ(p.dy, (draws[2 * row + 1] / 32767.0 - 0.5) / 20) << "row " << row;
  }
  EXPECT_EQ(particle_at(hit_sparks, 3, 4).x, PARKED_POSITION) << "rows past the count stay";
  EXPECT_EQ(particle_at(hit_sparks, 0, 3).x, PARKED_POSITION) << "other bursts stay";
  EXPECT_EQ(run.hit_spark_ring, 4) << "the caller advances the ring";
}

TEST_F(ParticlesTest, ExtremeDrawsGiveTheFastestParticles) {
  struct Case {
    int value;
    double velocity;
  };
  for (const Case& c : {Case{0, -0.025}, Case{32767, 0.025}}) {
    // dx takes the burst's first draw, so the seed has to put the extreme value there; dy gets
    // whatever follows and is not checked.
    seed_game_rand(seed_giving(0, c.value));
    spawn_burst(rock_debris, 1, 0.5, 0.5);
    EXPECT_EQ(particle_at(rock_debris, 0, 0).dx, c.velocity);
  }
}

TEST_F(ParticlesTest, RingsWrapAfterTheirLastColumn) {
  int seen[6];
  // Each pass notes the column before advancing, so five columns give 0 to 4 and the sixth pass
  // sees the wrap to 0.
  for (int& s : seen) {
    s = run.ship_explosion_ring;
    advance_ring(ship_debris);
  }
  EXPECT_EQ(std::vector<int>(seen, seen + 6), (std::vector<int>{0, 1, 2, 3, 4, 0}));
  run.shield_spark_ring = 9;
  advance_ring(shield_sparks);
  EXPECT_EQ(run.shield_spark_ring, 0);
}

TEST_F(ParticlesTest, BurstLargerThanItsSetStaysInside) {
  spawn_burst(hit_sparks, 1000, 0.5, 0.5);
  EXPECT_EQ(particle_at(hit_sparks, HIT_SPARK_ROWS - 1, 0).x, 0.5);
  EXPECT_EQ(particle_at(hit_sparks, 0, 1).x, PARKED_POSITION);
}

TEST_F(ParticlesTest, OnlyDrawnRowsMoveAndParkingStopsEverything) {
  spawn_burst(shield_sparks, 50, 0.5, 0.5);
  const Particle first = particle_at(shield_sparks, 0, 0);
  move_particles(shield_sparks);
  move_particles(shield_sparks);
  // Adding dx twice can round differently from adding 2 * dx once, so this comparison allows for
  // the last bits.
  EXPECT_DOUBLE_EQ(particle_at(shield_sparks, 0, 0).x, 0.5 + 2 * first.dx);
  EXPECT_DOUBLE_EQ(particle_at(shield_sparks, 0, 0).y, 0.5 + 2 * first.dy);
  EXPECT_EQ(particle_at(shield_sparks, 49, 0).x, 0.5) << "row 49 of a spark burst takes no part";

  vya::nav = {};  // a NAV's set-up parks every particle
  for (const ParticleSet* set : {&shield_sparks, &hit_sparks, &ship_debris, &rock_debris}) {
    for (int i = 0; i < set->rows * set->columns; ++i) {
      const Particle& p = set->particles[i];
      ASSERT_TRUE(p.x == -1.0 && p.y == -1.0 && p.dx == 0.0 && p.dy == 0.0);
    }
  }
}

}  // namespace
