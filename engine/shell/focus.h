#pragma once
// Switching away from the game: when the window loses the keyboard focus every key and pad control
// the game holds is released (the ship stops turning), the pads are no longer read, and in flight
// the quit prompt opens as Esc opens it, so nothing happens while the player is away. Getting the
// focus back presses nothing.

// The input wait's focus handler.
void on_focus_change(bool focused);
