#pragma once
// One tick of the game's state machine, the same with a window or without: its command first
// (shell/tick_command.h: the player's or a playback's), then each screen in force changes the game
// and, given a list, adds what it draws.

#include "media/draw_list.h"

// What a run starts with, window or not: the stars laid out and the generator seeded, from the
// clock (or VYA_SEED).
void start_game();
// The screens in force, in the frame's order. Without a list (the null drawer) nothing is drawn:
// no drawing part runs and no picture is loaded. False, and nothing run, once the flight watch says
// no more ticks run (a playback that has ended).
bool run_tick(DrawList* list);
// The tick without its command point (run_tick's second part).
void run_tick_screens(DrawList* list);
// One frame without window or GL: the tick with nothing drawn; then its trace line.
void run_headless_frame();
