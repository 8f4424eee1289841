#pragma once
// Falling rocks and the shots of both sides: movement, return at the top, drawing.

#include "state/world.h"

enum ShotList { PLAYER_SHOT_LIST = 0, ENEMY_SHOT_LIST = 1 };

// Fills one slot of a shot list; an enemy shot's dy is turned around so it falls. Another list,
// or a slot outside the list (free_shot_slot's -1 when all are in flight), changes nothing.
void spawn_shot(int list, int slot, double x, double y, double dx, double dy, double w, double h,
                double texture, int damage);
// First free slot of a shot list, or -1 when all are in flight.
int free_shot_slot(const Shot* list, int count);
// One frame of the rocks 0..count-1: destroyed ones explode and score, fallen ones return at
// the top, both only until return_limit has passed.
void update_enemies(int count, int return_limit);
void draw_enemies(int count);
void update_shots();
void draw_shots();
