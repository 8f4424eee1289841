#pragma once
// Start-up of the GL state and the frame callbacks: pacing, one frame of the state machine.

constexpr int FRAME_INTERVAL_MS = 40;

void init_game();
void on_visibility(int visible);
void on_idle();
// The toolkit's display callback: a paced frame, or the last picture shown again.
void on_display();
// One frame of the state machine, drawn into the picture and shown; then its trace line.
void display_frame();

// Hooks that tests replace to drive the pacing with their own clock; null restores the toolkit's.
// wait_us returns after the given time, or earlier when input arrives; set_idle installs the
// idle callback (null: none).
struct FrameClock {
  int (*elapsed_ms)();
  void (*wait_us)(int microseconds);
  void (*post_redisplay)();
  void (*set_idle)(void (*idle)());
};
void set_frame_clock(const FrameClock* clock);
