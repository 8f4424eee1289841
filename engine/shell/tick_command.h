#pragma once
// The one point before each tick where what the player did since the last tick becomes the tick's
// command: the keys and pads give moves as they come (through the menus' fixed keys and the
// player's bindings), and here they are taken, in their order, by the game's rules of each screen.

#include "persist/command.h"

// A move the player gave; it waits for the next tick. Beyond COMMAND_MAX_MOVES moves in one tick
// the rest are lost.
void give_move(const Move& move);
// The command point: the moves given since the last tick, or a playback's in their place, each
// told to the flight watch and taken by the game. False when no tick is to run (a playback that
// has ended).
bool take_tick_command();
// Moves given and not yet taken are dropped (the game starts afresh).
void drop_given_moves();
