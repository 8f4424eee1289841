#pragma once
// options.cfg in the game's folder, beside settings.cfg (persist/options.h): the player's controls
// (state/bindings.h) and assists (persist/assists.h), each its own section.

// Reads the file at the game's start; what it cannot read is told on standard error and left out.
void load_player_options();
// Writes it whole (the controls screen left, the game's end); a failure is told on standard error.
void save_player_options();
