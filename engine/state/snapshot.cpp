/*
 * Copies the live state into one comparable value; while stars is null, the array keeps its zeros.
 */
#include "state/snapshot.h"

#include <algorithm>

#include "media/random.h"

StateSnapshot take_state_snapshot() {
  StateSnapshot snapshot{vya::run, vya::flight, vya::stage, vya::nav, vya::progress, vya::ship, game_rand_state()};
  if (stars != nullptr) std::copy(stars, stars + STAR_COUNT, snapshot.stars);
  return snapshot;
}
