#pragma once
// The game program: start-up with a profile name, then the event loop.

// Start-up for the given profile: open_engine, then what the game alone does: the leftovers of
// killed saves swept, every flight recorded, the keyboard, the pads, the focus, the closed window
// and the save when the display is lost.
void start_engine(const char* profile);
// What the game and a replay's playback share: the frame trace, settings and options.cfg (read
// only; the playback takes only the motion from it), window, GL state, sound and the frame
// callbacks. No key handler yet, and nothing that writes the player's files. Without a display the
// process ends with status 1.
void open_engine(const char* profile);
// The same without a window: no GL and no sound device (the null sound back end plays); the
// frames are run_headless_frame's.
void open_headless_engine(const char* profile);
// Headless with nothing read and nothing written: no settings, no frame trace, so what the frames
// do depends on what the caller gives alone.
void open_sealed_engine(const char* profile);
// Start-up, then run_main_loop.
int run_engine(const char* profile);
// The event loop, then the game's one shutdown; returns the exit status.
int run_main_loop();
