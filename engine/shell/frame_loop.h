#pragma once
// Start-up of the GL state and the frame callbacks: pacing, one frame of the state machine.

// The ticks' interval at the game's full speed: 25 a second.
constexpr int FRAME_INTERVAL_MS = 40;

void init_game();
void on_visibility(int visible);
void on_idle();
// The toolkit's display callback: a paced frame, or the last picture shown again.
void on_display();
// One frame: the tick's command taken, then the state machine, drawn into the picture and shown;
// then its trace line. None once the flight watch says no more run (a playback that has ended).
void display_frame();
