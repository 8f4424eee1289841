#pragma once
// The frame loop's clock: the toolkit's elapsed time, redisplay and idle callback, with the one
// wait for input between frames. A test puts in a clock of its own to drive the pacing.

#include "platform/backend.h"

// wait_us returns after the given time, or earlier when input arrives; set_idle installs the
// idle callback (null: none, and the toolkit's loop sleeps until the display or a stop signal has
// something).
struct FrameClock {
  int (*elapsed_ms)();
  void (*wait_us)(int microseconds);
  void (*post_redisplay)();
  void (*set_idle)(void (*idle)());
};
extern Backend<FrameClock> frame_clock;

// From now on the toolkit's main loop answers the first stop signal (platform/stop_signals.h)
// with answer, on its own thread: one caught before the loop runs at its first turn, one that
// comes later at once, also while the window is hidden and the game has no idle callback.
void answer_stop_signals(void (*answer)());
