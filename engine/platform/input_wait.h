#pragma once
// The one event loop's wait: between frames the game sleeps on the window's events (keys, the
// window's changes, the pads) and on the stop signals, so a key reaches its handler as soon as it
// arrives instead of at the next frame. Every event is handed on as it is taken, in the order it
// came. A held key gives one press and one release: auto-repeats are dropped. (A key still held as
// the window gets the focus back goes down then, as the toolkit reports it.)

#include "platform/backend.h"
#include "platform/keys.h"

// Returns when input or a stop signal arrives (at once when some is already queued) or after
// timeout_us, every event taken by its handler, then pumps the polled input.
void wait_for_input(int timeout_us);
// While the window is hidden and no frame is due: returns when the window has something or a stop
// signal comes, however long that takes.
void wait_while_hidden();
// Hands every event already queued to its handler, without waiting.
void take_pending_input();

// An input source the wait cannot sleep on: every wait ends within max_wait_us() for it, and
// pump() then runs. The standard one is none: no limit, nothing to pump.
struct PolledInput {
  void (*pump)();
  int (*max_wait_us)();
};
extern Backend<PolledInput> polled_input;

// The window's events, each to its handler (null: dropped).
void set_key_handler(void (*handler)(const KeyEvent& event));
// The window gained or lost the keyboard focus; every key the window held has been let go first.
void set_focus_handler(void (*handler)(bool focused));
// The window's new size in pixels.
void set_resize_handler(void (*handler)(int width, int height));
// Shown (true) or hidden or minimized (false).
void set_visibility_handler(void (*handler)(bool visible));
// Uncovered: its picture is wanted again.
void set_expose_handler(void (*handler)());
// The player closed the window. The display going away (the compositor ended) is told to the
// lost-display handler (platform/display_lost.h), or, without one, here too.
void set_close_handler(void (*handler)());
