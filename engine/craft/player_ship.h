#pragma once
// The player's fighter: ship table, state, steering and drawing.

#include "media/draw_list.h"
#include "state/ship.h"
#include "state/world.h"

enum SteerDirection { STEER_UP = 0, STEER_DOWN = 1, STEER_LEFT = 2, STEER_RIGHT = 3 };

extern const double SHIP_SPEED[SHIP_TYPE_COUNT];
extern const int SHIP_SHIELD[SHIP_TYPE_COUNT];
extern const int SHIP_HULL[SHIP_TYPE_COUNT];
extern const int SHIP_GUN_ENERGY[SHIP_TYPE_COUNT];
extern const Colour SHIP_TINT[SHIP_TYPE_COUNT];

// The whole ship, fresh from the ship table of the selected fighter.
void init_player_ship();
void move_player_ship(int direction);
// The fighter, with the shield glow on the side hit (hit_side) and on the side kept from the
// frame before.
void draw_player_ship(DrawList& list, int hit_side);
// After the fighter is drawn: the side hit now glows once more in the next drawing.
void keep_shield_flash(int hit_side);

// The selected fighter as an index of the ship table; a value outside the player's fighters
// counts as the Sarune.
int player_ship_type();
