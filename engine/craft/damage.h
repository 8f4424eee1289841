#pragma once
// Hits on the player's fighter: the struck side's shield first, then the hull.

enum HitKind { HIT_RAM = 0, HIT_LASER = 1, HIT_ION = 2, HIT_NEUTRON = 3 };
constexpr int HIT_KIND_COUNT = 4;

// Points each kind of hit takes; the shot kinds cost what the same gun's volley costs.
extern const int HIT_POINTS[HIT_KIND_COUNT];

// How far a ram on a shield pushes the ship, away from the side rammed.
constexpr double KNOCK_BACK = 0.05;

// A side code outside 1..4 or an unknown kind does nothing.
void damage_player(int side, int kind);
