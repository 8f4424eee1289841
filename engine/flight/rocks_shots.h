#pragma once
// Falling rocks and the shots of both sides: movement, return at the top, drawing.

#include "craft/guns.h"
#include "state/world.h"

// One frame of the rocks 0..count-1: destroyed ones explode and score, fallen ones return at
// the top, both only until return_limit has passed.
void update_enemies(int count, int return_limit);
void draw_enemies(int count);
void update_shots();
void draw_shots();
