#include "shell/flight_watch.h"

#include "media/random.h"
#include "media/starfield.h"
#include "state/run.h"

namespace {
const FlightWatch NO_WATCH{
    [](int) {}, [] {}, [](Key, bool) {}, [] { return true; }, [] {},
};
}  // namespace

Backend<FlightWatch> flight_watch(NO_WATCH);

// The stars are random only as they are laid out; then the generator starts from the seed itself.
void start_flight_afresh(unsigned seed) {
  start_new_flight();
  seed_game_rand(seed);
  lay_out_stars();
  seed_game_rand(seed);
}
