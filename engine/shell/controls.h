#pragma once
// The one path from the keyboard and the pads to the game: each key and pad control that goes down
// or up is noted as it comes, and at the tick's command point (shell/tick_command.h) each, in its
// order, becomes a move by what it means where the player is then:
// - in the menus their fixed keys: the arrows, Enter and Esc; the pad's d-pad and left stick,
//   south and start (choose), east and back (back); in the intro Esc, and south, east, back or
//   start, skip it;
// - in flight the player's bindings (state/bindings.h), with Esc and the pad's back opening the
//   quit question, Enter and the pad's start restarting once the ship is lost (start pauses while
//   it flies), and the left stick steering;
// - in the quit question Y and N, and on a pad north or south for yes, east, back or start for
//   no; a control bound to fire answers nothing, so a player still firing cannot quit by mistake;
// - while the controls screen waits for a control to bind, the key or pad control itself.
// A direction is held while any key or control holds it and is let go with the last; every other
// action acts each time one of its controls goes down. With hold to fire, a tick in which a fire
// control is held and none went down fires as a press would.

#include "persist/command.h"
#include "platform/keys.h"
#include "platform/pads.h"

// The window's key handler: F11 and Alt+Enter switch full screen on or off for this run and go no
// further; every other key goes to control_key.
void on_keyboard_key(const KeyEvent& event);
// A key of the keyboard.
void control_key(Key key, bool down);
// A pad's control, by the pad's slot.
void control_pad(int slot, PadControl control, bool down);
// Every key and pad control held goes up, and in flight the quit question opens (the window lost
// the keyboard focus).
void release_every_control();

// The command point's part: the controls noted since the last tick become moves, each handed to
// take(move) in order, at most COMMAND_MAX_MOVES with those already taken (the rest are lost);
// then the held fire of hold to fire. Returns how many moves it handed over.
int take_control_moves(int taken, void (*take)(const Move& move));

// Forgets every control held and noted (a test's fresh start).
void reset_controls();
