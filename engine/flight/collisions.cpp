#include "flight/collisions.h"

int collide_player_enemies(SpaceObject*, int) { return 0; }
int collide_enemy_shot_player(Shot) { return 0; }
int collide_shot_gharn(Shot) { return 0; }
int collide_shot_enemies(SpaceObject*, Shot, int) { return 0; }
