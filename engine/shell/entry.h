#pragma once
// The game program: start-up with a profile name, then the toolkit's main loop.

// Start-up for the given profile: open_engine, then what the game alone does: the leftovers of
// killed saves swept, every flight recorded, the keyboard, the pads, the focus and the save when
// the display is lost.
void start_engine(const char* profile);
// What the game and a replay's playback share: the frame trace, settings (read only), window, GL
// state, sound and the frame callbacks. No key callbacks yet, and nothing that writes the player's files.
void open_engine(const char* profile);
// The same without a window: no GL and no sound device (the null sound back end plays); the
// frames are run_headless_frame's.
void open_headless_engine(const char* profile);
// Start-up, then run_main_loop.
int run_engine(const char* profile);
// The toolkit's main loop, then the game's one shutdown; returns the exit status.
int run_main_loop();
