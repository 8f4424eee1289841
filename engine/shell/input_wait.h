#pragma once
// Key events from the display to the keyboard callbacks. The idle wait sleeps on the display
// connection, so a key reaches its callback as soon as it arrives instead of at the next frame;
// auto-repeat is filtered by X key code as events are read, so a held key gives exactly one press
// and one release however late the game gets to them.

// Starts on the display of the window just opened (its GL context is current): auto-repeat made
// detectable and filtered here, or, where the X server cannot do that, the toolkit's own filter.
void start_input_delivery();

// Returns when input arrives (at once when some is already queued) or after timeout_us, then
// pumps the polled input source if there is one.
void wait_for_input(int timeout_us);

// An input source with no file descriptor to wait on (a gamepad): every wait ends within
// max_wait_us for it, and pump() then runs to turn what it has into keyboard callbacks.
struct PolledInput {
  void (*pump)();
  int max_wait_us;
};
// One source at a time; null removes it.
void set_polled_input(const PolledInput* source);

// The repeat filter's rule, by X event type and key code: a press of a key that is already down
// is an auto-repeat and is dropped; a release or a loss of focus makes keys up again.
bool keep_key_event(int x_event_type, unsigned keycode);
