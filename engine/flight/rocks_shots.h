#pragma once
// Falling rocks and the shots of both sides: movement, return at the top, drawing.

#include "craft/guns.h"
#include "media/draw_list.h"
#include "state/world.h"

// One frame of the rocks 0..count-1: destroyed ones explode and score, fallen ones return at
// the top, both only until return_limit has passed.
void update_enemies(int count, int return_limit);
// The fastest a returning rock falls.
double fastest_returning_rock();
// The active rocks below the top of the screen, none once the NAV is won.
void draw_enemies(DrawList& list, int count);
void update_shots();
// The player's shots, then the enemy shots.
void draw_shots(DrawList& list);
