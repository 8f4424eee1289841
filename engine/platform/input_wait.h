#pragma once
// Key events from the display to the keyboard callbacks, and the one wait for input between frames.
// The wait sleeps on the display connection and on the stop signals (and no longer than the pads,
// which give nothing to sleep on, allow), so a key reaches its callback as soon as it arrives
// instead of at the next frame; auto-repeat is filtered by X key code as events are read, so a held
// key gives exactly one press and one release however late the game gets to them.

#include "platform/backend.h"

// Starts on the display of the window just opened (its GL context is current): auto-repeat made
// detectable and filtered here, or, where the X server cannot do that, the toolkit's own filter.
void start_input_delivery();

// Returns when input or a stop signal arrives (at once when some is already queued) or after
// timeout_us, then pumps the polled input.
void wait_for_input(int timeout_us);
// While the window is hidden and no frame is due: returns when the display has something or a
// stop signal comes, however long that takes. The polled input is left unread.
void wait_while_hidden();

// An input source with no file descriptor to wait on (the gamepads): every wait ends within
// max_wait_us() for it, and pump() then runs to turn what it has into keyboard callbacks. The
// standard one is none: no limit, nothing to pump.
struct PolledInput {
  void (*pump)();
  int (*max_wait_us)();
};
extern Backend<PolledInput> polled_input;

// Told when the window gains or loses the keyboard focus, once every event that came before the
// change has reached its callback (from the idle wait, never inside event reading); null: no one.
void set_focus_handler(void (*handler)(bool focused));

// The repeat filter's rule, by X event type and key code: a press of a key that is already down
// is an auto-repeat and is dropped; a release makes it up again.
bool keep_key_event(int x_event_type, unsigned keycode);
// A focus event (FocusIn or FocusOut with its detail). Losing the focus makes every key up: its
// release goes to another window.
void note_focus_change(int x_event_type, int detail);
// The keys down as the focus returns (the server's keymap note, a bit per key code): one still
// held is no new press when its auto-repeat arrives.
void take_keys_down(const char key_vector[32]);
