#pragma once
// Gamepads (platform/pads.h): their buttons, triggers and left stick go to the game's controls
// (shell/controls.h) as the keyboard's keys do.

// Opens the pads and hands pump_pads to the idle wait. Pads plugged in now or
// later are opened as they appear; without the subsystem the game runs on the keyboard alone.
void start_pads();

// Turns every pad event that has arrived and that the wait has not handed on yet into key callbacks
// (the idle wait runs it after each wait).
void pump_pads();

// The window gained or lost the keyboard focus. Without it the pads are not read, and losing it
// lets go of every key they hold; what they do while the window is away (and what they still hold
// when the focus returns) presses nothing.
void set_pads_focused(bool focused);

// How long the idle wait may sleep before pump_pads must run again: short while a pad is open
// (the wait itself hands on a pad's events as they come, SDL reading the pads every millisecond
// while one is plugged in); otherwise a new pad is noticed at frame rate.
int pad_wait_us();

// Closes every pad (a held direction gets its key-up first) and the subsystem.
void stop_pads();
