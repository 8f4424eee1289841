#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

namespace vya {

Run run;
Flight flight;
Stage stage;
Nav nav;
Progress progress;
PlayerShip ship;

}  // namespace vya
