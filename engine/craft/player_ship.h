#pragma once
// The player's fighter: ship table, state, steering and drawing.

#include "media/quad.h"

enum ShipType { SHIP_SARUNE = 0, SHIP_MORRASK = 1, SHIP_TESSALINE = 2, SHIP_GHARN = 3 };
constexpr int SHIP_TYPE_COUNT = 4;
constexpr int PLAYER_SHIP_TYPE_COUNT = 3;  // the fighters a player can fly
constexpr int SIDE_COUNT = 4;

enum SteerDirection { STEER_UP = 0, STEER_DOWN = 1, STEER_LEFT = 2, STEER_RIGHT = 3 };

// Values of steer_x and steer_y, the steering the arrow keys ask for.
constexpr int STEER_NONE = 0;
constexpr int STEER_X_LEFT = 1;
constexpr int STEER_X_RIGHT = 2;
constexpr int STEER_Y_UP = 1;
constexpr int STEER_Y_DOWN = 2;


extern const double SHIP_SPEED[SHIP_TYPE_COUNT];
extern const int SHIP_SHIELD[SHIP_TYPE_COUNT];
extern const int SHIP_HULL[SHIP_TYPE_COUNT];
extern const int SHIP_GUN_ENERGY[SHIP_TYPE_COUNT];
extern const Colour SHIP_TINT[SHIP_TYPE_COUNT];

extern int selected_ship;
extern int steer_x;  // 0 none, 1 left, 2 right
extern int steer_y;  // 0 none, 1 up, 2 down

extern double player_x;
extern double player_y;
extern double player_speed;
extern double player_w;
extern double player_h;
extern int shield_max[SIDE_COUNT];
extern double shield[SIDE_COUNT];
extern int hull_max;
extern int hull;
extern int gun_energy_max;
extern double gun_energy;
extern int shield_flash_side;

void init_player_ship();
void move_player_ship(int direction);
void draw_player_ship(int hit_side);

// The selected fighter as an index of the ship table; a value outside the player's fighters
// counts as the Sarune.
int player_ship_type();

// Program-start values of the ship state.
void reset_player_state();
