#pragma once
// The game in its window: start-up of its GL state, the frame callbacks and pacing, and one frame
// drawn and shown.

// The ticks' interval at the game's full speed: 25 a second.
constexpr int FRAME_INTERVAL_MS = 40;
// on_visibility's values: the window shown, or hidden or minimized.
constexpr int WINDOW_VISIBLE = 1;
constexpr int WINDOW_HIDDEN = 0;

// With the window's GL context current: the drawer's fixed state, start_game, the sound library,
// the intro's pictures, the picture the frames are drawn into and the motion the player chose.
void init_game();
void on_visibility(int visible);
void on_idle();
// The display callback: a paced frame, with smooth motion a presentation between frames
// (shell/presentation.h), or the last picture shown again. The screen stays awake while a flight
// runs and may sleep elsewhere.
void on_display();
// One frame in the window as classic motion shows it: the tick (shell/tick.h), its list drawn into
// the picture and shown; then its trace line. None once the flight watch says no more run (a playback that has ended).
void display_frame();
