#pragma once
// Every flight the game flies is recorded as it is flown.
//
// A recording starts as the ship selection is entered: the flight gets a seed of its own (VYA_SEED's
// number, else the clock), the stars are laid out afresh from it and every value that used to
// carry over from the last flight starts afresh, so the flight depends on the seed, the ship and
// the keys alone. Each key the game takes is noted with the number of frames run since the start.
// The flight ends as it returns to the main menu, or as the player restarts after losing the ship
// (the restart begins a new recording); it is then saved in replays/ (persist/replay_folder.h).
// Leaving the ship selection with Esc saves nothing; a game shut down in flight saves last.vyr as
// if the player had quit at that moment (Esc and Y after the last frame).

// From now on the recorder follows the flights (shell/flight_watch.h) and the state's flight-end
// hook tells it as a flight ends (state/run.h). The game's start-up; a playback never calls it.
void start_recorder();
