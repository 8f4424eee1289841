#pragma once
// Hits on the player's fighter: the struck side's shield first, then the hull.

enum HitKind { HIT_RAM = 0, HIT_LASER = 1, HIT_ION = 2, HIT_NEUTRON = 3 };

void damage_player(int side, int kind);
