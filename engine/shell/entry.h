#pragma once
// The game program: start-up with a profile name, then the toolkit's main loop.

// Runs the game for the given profile; returns the exit status when the window is closed.
int run_engine(const char* profile);
