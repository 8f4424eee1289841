#include "craft/guns.h"

const int GUN_ENERGY_COST[GUN_TYPE_COUNT] = {10, 15, 20};
const double GUN_SHOT_SPEED[GUN_TYPE_COUNT] = {0.04, 0.03, 0.02};
const double GUN_SHOT_SPREAD[GUN_TYPE_COUNT] = {0.0, 0.001, 0.003};
const int GUN_SHOT_W[GUN_TYPE_COUNT] = {4, 8, 8};
const int GUN_SHOT_H[GUN_TYPE_COUNT] = {8, 8, 8};
const int GUN_SHOT_DAMAGE[GUN_TYPE_COUNT] = {20, 25, 30};
const int GUN_SHOT_TEXTURE[GUN_TYPE_COUNT] = {517, 518, 519};
const char* const GUN_SOUND[GUN_TYPE_COUNT] = {"./sfx/sfx_gun_2.wav", "./sfx/sfx_gun_6.wav", "./sfx/sfx_gun_7.wav"};

int gun_mode = 0;

void fire_guns() {}
void recharge_gun_energy(double) {}
void recharge_shields() {}
