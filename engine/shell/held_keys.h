#pragma once
// The keys the game holds, from the keyboard and the pads together: a key goes down with its first
// holder and up with its last, so a pad letting go of an arrow the keyboard still holds does not
// stop the ship. The keyboard's own handler starts here.

#include "platform/keys.h"

enum KeySource { FROM_KEYBOARD, FROM_PADS, KEY_SOURCE_COUNT };

// A source takes hold of a key: the game's key-down callback runs if no source held it.
void press_key(Key key, KeySource source);
// A source lets go: the game's key-up callback runs if no other source holds the key. A source
// letting go of a key it does not hold changes nothing.
void release_key(Key key, KeySource source);
// Every held key goes up, each with its key-up callback (the window lost the focus).
void release_held_keys();

// The window's key handler. F11 and Alt+Enter switch full screen on or off for this run; the
// keypad's Enter is Enter; every other key goes on to the game.
void on_keyboard_key(const KeyEvent& event);
