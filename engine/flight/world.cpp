#include "flight/world.h"

SpaceObject* enemies = nullptr;
Shot* player_shots = nullptr;
Shot* enemy_shots = nullptr;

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

void reset_world_state() {}
