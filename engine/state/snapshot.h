#pragma once
// The game's state whole, as one value: the run's, every value of the flight (whichever struct
// holds it), the random generator and the stars. Two moments are equal only where nothing of the
// game differs between them, so a test can check a flight's start whole against a fresh one's.

#include "media/starfield.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

struct StateSnapshot {
  vya::Run run;
  vya::Flight flight;
  vya::Stage stage;
  vya::Nav nav;
  vya::Progress progress;
  vya::PlayerShip ship;
  unsigned random_state = 0;
  Star stars[STAR_COUNT] = {};  // all 0 before the stars are first laid out
  bool operator==(const StateSnapshot&) const = default;
};

StateSnapshot take_state_snapshot();
