#pragma once
// Start-up of the game and its GL state, the frame callbacks and pacing, and one frame of the
// state machine: drawn in the window, or with nothing drawn.

#include "media/draw_list.h"

constexpr int FRAME_INTERVAL_MS = 40;

// What a run starts with, window or not: the stars laid out and the generator seeded, from the
// clock (or VYA_SEED).
void start_game();
// With the window's GL context current: the drawer's fixed state, start_game, the sound library,
// the intro's pictures and the picture the frames are drawn into.
void init_game();
void on_visibility(int visible);
void on_idle();
// The toolkit's display callback: a paced frame, or the last picture shown again.
void on_display();
// One tick of the state machine: the recorder's inputs, then each screen in force, in the frame's
// order, changes the game and, given a list, adds what it draws. Without a list (the null drawer)
// nothing is drawn: no drawing part runs and no picture is loaded.
void run_tick(DrawList* list);
// One frame in the window: the tick, its list drawn into the picture and shown; then its trace line.
void display_frame();
// One frame without window or GL: the tick with nothing drawn; then its trace line.
void run_headless_frame();
