/*
 * Hands the shared score, name and ship to insert_highscore; callers run it before
 * reset_to_main_menu.
 */
#include "flight/flight_score.h"

#include "persist/highscores.h"
#include "state/run.h"
#include "state/world.h"

void offer_flight_score() {
  if (vya::flight.assists.any()) return;
  insert_highscore(vya::flight.score, vya::run.profile_name, vya::run.selected_ship);
}
