#pragma once
// What lives for the whole run, from the program's start to its end.

#include "state/world.h"

namespace vya {

struct Run {
  // Flight values no reset touches; each carries over from NAV to NAV and from flight to flight.
  int nav1_hit_side = SIDE_NONE;      // carries over: a flight lost by a ram flashes that side next flight
  int nav2_hit_side = SIDE_NONE;      // carries over, as nav1_hit_side
  int shield_flash_side = SIDE_NONE;  // carries over: the ship's set-up leaves it
  int gharn_heading_left = 0;         // carries over: the next raider, of the next flight too, keeps it
  int gharn_fire_counter = 0;         // carries over, as the heading: the next raider fires on its timing
  int hit_spark_ring = 0;             // carries over (the four rings): parked columns are all alike
  int shield_spark_ring = 0;
  int rock_explosion_ring = 0;
  int ship_explosion_ring = 0;
  int banner_countdown = 0;  // carries over, but is always set before it is read
  int gharn_destroyed = 0;   // carries over, but is always set before it is read
};

extern Run run;

}  // namespace vya
