#pragma once
// Every flight the game flies is recorded as it is flown.
//
// A recording starts with the flight (shell/flight_start.h): its seed, its ship as the selection
// starts, the assists it is flown with. Each move of each tick's command is noted with the number
// of ticks run since the start, and every REPLAY_CHECK_INTERVAL ticks the state's checksum. The
// flight ends as it returns to the main menu, or as the player restarts after losing the ship (the
// restart begins a new recording); it is then saved in replays/ (persist/replay_folder.h). Leaving
// the ship selection with Esc saves nothing; a game shut down in flight saves last.vyr as if the
// player had quit at that moment (BACK and YES after the last tick). The recorder only records.

// From now on the recorder follows the flights (shell/flight_watch.h) and the state's flight-end
// hook tells it as a flight ends (state/run.h). The game's start-up; a playback never calls it.
void start_recorder();
