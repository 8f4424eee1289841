#pragma once
// Restores the program-start values of every subsystem, as a fresh run of the game has them.
void reset_game_state();
