#pragma once
// The game program: start-up with a profile name, then the toolkit's main loop.

// Start-up for the given profile: settings, window, GL state, sound, callbacks.
void start_engine(const char* profile);
// Start-up, then the toolkit's main loop; returns the exit status when the window is closed.
int run_engine(const char* profile);
