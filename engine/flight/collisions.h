#pragma once
// Rectangle tests of every contact in flight; each returns a side code (0 = none). The tests that
// hit a rock or the raider also apply the damage and count the hit.

#include "state/world.h"

// The ship against each active rock; the first overlapping rock loses 50 hit points and, unless its
// bottom equals the ship's, decides the side.
int collide_player_enemies(SpaceObject* list, int count);
// An enemy shot against the ship; the shot is the first rectangle, so a thin shot inside the ship
// reads as its left side.
int collide_enemy_shot_player(Shot shot);
int collide_shot_gharn(Shot shot);
// A player shot against each active rock, damaging the first it overlaps (every one with an equal
// bottom on the way).
int collide_shot_enemies(SpaceObject* list, Shot shot, int count);
