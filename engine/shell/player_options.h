#pragma once
// options.cfg in the game's folder, beside settings.cfg (persist/options.h): the player's controls
// (state/bindings.h), assists (persist/assists.h) and motion (persist/motion_option.h), each its
// own section.

// Reads the file at the game's start, and a playback's in its window; what it cannot read is told
// on standard error and left out.
void load_player_options();
// Writes it whole (the controls screen left, the game's end); a failure is told on standard error.
void save_player_options();
// Removes the temporary files beside it that saves killed midway left (the game's, at its start).
void sweep_unfinished_options_saves();
