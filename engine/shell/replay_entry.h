#pragma once
// vya-replay: a recorded flight played in the game's window, with its sounds, as it was flown.

// Exit statuses beside the playback's own (shell/flight_playback.h): a file that is not a replay
// this game can play, or a command line it does not know.
constexpr int REPLAY_EXIT_UNREADABLE = 2;

// vya-replay [--unpaced] FILE: plays the flight, then returns its exit status.
int run_replay(int argc, char** argv);
