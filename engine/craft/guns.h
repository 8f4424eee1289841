#pragma once
// Gun types and modes, firing, and the per-frame refills of gun energy and shields.

#include "state/world.h"

enum ShotList { PLAYER_SHOT_LIST = 0, ENEMY_SHOT_LIST = 1 };

// Fills one slot of a shot list; an enemy shot's dy is turned around so it falls. Another list,
// or a slot outside the list (free_shot_slot's -1 when all are in flight), changes nothing.
void spawn_shot(int list, int slot, double x, double y, double dx, double dy, double w, double h,
                double texture, int damage);
// First free slot of a shot list, or -1 when all are in flight.
int free_shot_slot(const Shot* list, int count);

constexpr int GUN_TYPE_COUNT = 3;
constexpr int GUN_MODE_COUNT = 5;

extern const int GUN_ENERGY_COST[GUN_TYPE_COUNT];
extern const double GUN_SHOT_SPEED[GUN_TYPE_COUNT];
extern const double GUN_SHOT_SPREAD[GUN_TYPE_COUNT];
extern const int GUN_SHOT_W[GUN_TYPE_COUNT];
extern const int GUN_SHOT_H[GUN_TYPE_COUNT];
extern const int GUN_SHOT_DAMAGE[GUN_TYPE_COUNT];
extern const int GUN_SHOT_TEXTURE[GUN_TYPE_COUNT];
extern const char* const GUN_SOUND[GUN_TYPE_COUNT];

void fire_guns();
void recharge_gun_energy(double rate);
void recharge_shields();

// Energy a volley of the mode costs; 0 for a value that is no mode.
int gun_mode_cost(int mode);

// A pair of shots of one gun type into a shot list (player or enemy), from mounts at 0.15 and
// 0.75 of the ship's width. Each shot takes the first free slot; a shot with none is skipped.
void fire_gun_pair(int list, int gun, double ship_x, double ship_w, double y);
