#include "shell/flight_start.h"

#include "media/random.h"
#include "media/starfield.h"
#include "shell/flight_watch.h"
#include "state/run.h"
#include "state/world.h"

// The stars are random only as they are laid out; then the generator starts from the seed itself.
void start_flight_afresh(unsigned seed, const Assists& assists) {
  start_new_flight();
  vya::flight.assists = assists;
  seed_game_rand(seed);
  lay_out_stars();
  seed_game_rand(seed);
}

void begin_flight(bool by_restart) {
  const unsigned seed = seed_from_time();
  start_flight_afresh(seed, vya::chosen_assists);
  flight_watch->flight_started(seed, by_restart);
}
