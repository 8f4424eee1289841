#pragma once
// Rectangle tests of every contact in flight; each returns a side code (0 = none).

#include "flight/world.h"

int collide_player_enemies(SpaceObject* list, int count);
int collide_enemy_shot_player(Shot shot);
int collide_shot_gharn(Shot shot);
int collide_shot_enemies(SpaceObject* list, Shot shot, int count);
