#pragma once
// Start-up of the GL state and the frame callbacks: pacing, one frame of the state machine.

// The ticks' interval at the game's full speed: 25 a second.
constexpr int FRAME_INTERVAL_MS = 40;
// on_visibility's values: the window shown, or hidden or minimized.
constexpr int WINDOW_VISIBLE = 1;
constexpr int WINDOW_HIDDEN = 0;

void init_game();
void on_visibility(int visible);
void on_idle();
// The display callback: a paced frame, or the last picture shown again. The screen stays awake
// while a flight runs and may sleep elsewhere.
void on_display();
// One frame: the tick's command taken, then the state machine, drawn into the picture and shown;
// then its trace line. None once the flight watch says no more run (a playback that has ended).
void display_frame();
