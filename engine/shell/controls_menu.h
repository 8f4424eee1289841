#pragma once
// The controls screen's moves: up and down go from row to row, left and right from column to column
// of a binding row (its two keys and its pad control) or step an option's value, and a choice waits
// for the key or pad control to bind, steps an option or resets every default. While it waits,
// the next key or pad control pressed is taken here rather than as a move: Esc or the pad's back
// or start cancel, Backspace clears the key or control chosen, and one that keeps a meaning of its
// own is not bound, which the screen says. The motion chosen shows at once. Leaving the screen
// writes options.cfg.

#include "persist/command.h"
#include "platform/keys.h"
#include "platform/pads.h"

// From the settings' sixth entry.
void enter_controls_screen();
// Esc when the screen does not wait: back to the settings, options.cfg written.
void leave_controls_screen();
void take_controls_move(const Move& move);

bool waiting_for_binding();
void take_key_for_binding(Key key);
void take_pad_for_binding(PadControl control);
