#include "craft/player_ship.h"

const double SHIP_SPEED[SHIP_TYPE_COUNT] = {0.02, 0.015, 0.01, 0.0};
const int SHIP_SHIELD[SHIP_TYPE_COUNT] = {200, 220, 280, 0};
const int SHIP_HULL[SHIP_TYPE_COUNT] = {80, 100, 160, 150};
const int SHIP_GUN_ENERGY[SHIP_TYPE_COUNT] = {100, 150, 200, 0};
const Colour SHIP_TINT[SHIP_TYPE_COUNT] = {{0.7f, 1.0f, 0.7f}, {0.9f, 0.7f, 0.1f}, {1.0f, 0.4f, 0.4f}, {1.0f, 1.0f, 1.0f}};

int selected_ship = 0;
int steer_x = 0;
int steer_y = 0;
double player_x = 0, player_y = 0, player_speed = 0, player_w = 0, player_h = 0;
int shield_max[SIDE_COUNT];
double shield[SIDE_COUNT];
int hull_max = 0, hull = 0, gun_energy_max = 0;
double gun_energy = 0;
int shield_flash_side = 0;

void init_player_ship() {}
void move_player_ship(int) {}
void draw_player_ship(int) {}
void reset_player_state() {}
