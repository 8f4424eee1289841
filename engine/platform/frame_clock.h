#pragma once
// The frame loop's clock and the one main loop: elapsed time, redisplay and idle callback, with
// the one wait for input between frames. A test puts in a clock of its own to drive the pacing.

#include <cstdint>

#include "platform/backend.h"

// elapsed_ms decides the game's ticks; elapsed_us, the same clock counted finer, times the
// presentations between them (shell/presentation.h). wait_us returns after the given time, or
// earlier when input arrives; set_idle installs the idle callback (null: none, and the main loop
// sleeps until the window or a stop signal has something).
struct FrameClock {
  int (*elapsed_ms)();
  std::int64_t (*elapsed_us)();
  void (*wait_us)(int microseconds);
  void (*post_redisplay)();
  void (*set_idle)(void (*idle)());
};
extern Backend<FrameClock> frame_clock;

// The display callback: runs once a redisplay was posted, before the next idle call.
void set_display_handler(void (*display)());

// From now on the main loop answers the first stop signal (platform/stop_signals.h) with answer,
// on its own thread: one caught before the loop runs at its first turn, one that comes later at
// once, also while the window is hidden and the game has no idle callback.
void answer_stop_signals(void (*answer)());

// Takes the window's events, runs the display callback when a redisplay was posted and the idle
// callback (or the wait while hidden), over and over until leave_event_loop is called.
void run_event_loop();
// The event loop returns once the callback running now is done.
void leave_event_loop();
