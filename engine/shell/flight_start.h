#pragma once
// Where every flight starts: the ship selection, entered from the menus, or a restart once the
// ship was lost. A flight starts afresh, so it depends on its seed, its ship, its assists and its
// commands alone.

#include "persist/assists.h"

// Puts the game where a flight starts: nothing of an earlier flight, the stars and the random
// numbers from seed, and the assists it is flown with.
void start_flight_afresh(unsigned seed, const Assists& assists);

// The player's flight begins (the ship selection entered, or by_restart once the ship was lost):
// afresh from a seed of its own (VYA_SEED's number, else the clock) with the assists the player
// chose; then whoever follows the flights is told (shell/flight_watch.h).
void begin_flight(bool by_restart);
