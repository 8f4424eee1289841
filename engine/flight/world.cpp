/*
 * Holds the flight's rocks, shots and counters as plain globals that other code reads and writes
 * directly. The lists are reached through pointers into fixed arrays private to this code.
 * Clearing the lists leaves the score and counters alone, while the full reset does both.
 */
#include "flight/world.h"

#include <cstring>

namespace {
SpaceObject enemy_storage[MAX_ENEMY_COUNT];
Shot player_shot_storage[MAX_PLAYER_SHOTS];
Shot enemy_shot_storage[MAX_ENEMY_SHOTS];
}  // namespace

// Set by constant initialisation, so the lists are usable before either function below has run.
SpaceObject* enemies = enemy_storage;
Shot* player_shots = player_shot_storage;
Shot* enemy_shots = enemy_shot_storage;

int score = 0;
int game_over = 0;
int nav_complete = 0;
int flight_initialised = 0;
int nav_frame = 0;
int nav_clock_running = 0;
int enemies_left = 0;
int shots_hit = 0;
int shots_missed = 0;
int bonus_countdown = 0;
int bonus_awarded = 0;
int banner_countdown = 0;
double stage_title_fade = 1.0;
int nav1_hit_side = 0;
int nav2_hit_side = 0;
int gharn_destroyed = 0;
int hit_spark_ring = 0;
int shield_spark_ring = 0;
int rock_explosion_ring = 0;
int ship_explosion_ring = 0;

void give_fresh_lists() {
  // sizeof must name the array: on the pointer enemies it would give a pointer's size and clear
  // only the first entry's first bytes.
  std::memset(enemy_storage, 0, sizeof enemy_storage);
  std::memset(player_shot_storage, 0, sizeof player_shot_storage);
  std::memset(enemy_shot_storage, 0, sizeof enemy_shot_storage);
  enemies = enemy_storage;
  player_shots = player_shot_storage;
  enemy_shots = enemy_shot_storage;
}

// Repeats the initialisers above by hand, so a new counter needs its start value in both places.
void reset_world_state() {
  give_fresh_lists();
  score = 0;
  game_over = 0;
  nav_complete = 0;
  flight_initialised = 0;
  nav_frame = 0;
  nav_clock_running = 0;
  enemies_left = 0;
  shots_hit = 0;
  shots_missed = 0;
  bonus_countdown = 0;
  bonus_awarded = 0;
  banner_countdown = 0;
  // The one start value here that is not zero.
  stage_title_fade = 1.0;
  nav1_hit_side = 0;
  nav2_hit_side = 0;
  gharn_destroyed = 0;
  hit_spark_ring = 0;
  shield_spark_ring = 0;
  rock_explosion_ring = 0;
  ship_explosion_ring = 0;
}
