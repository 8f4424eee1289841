#pragma once
// The game program: start-up with a profile name, then the toolkit's main loop.

// Start-up for the given profile: settings, window, GL state, sound, callbacks.
void start_engine(const char* profile);
// Start-up, then run_main_loop.
int run_engine(const char* profile);
// The toolkit's main loop, then the game's one shutdown; returns the exit status.
int run_main_loop();
