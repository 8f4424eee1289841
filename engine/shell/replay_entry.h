#pragma once
// vya-replay: a recorded flight played in the game's window, with its sounds, as it was flown; or
// headless, without window or sound, as fast as the game's rules run.

// Exit statuses beside the playback's own (shell/flight_playback.h): a file that is not a replay
// this game can play, or a command line it does not know.
constexpr int REPLAY_EXIT_UNREADABLE = 2;

// vya-replay [--unpaced | --headless | --verify] FILE: plays the flight, then returns its exit
// status. --unpaced runs the frames back to back in the window; --headless runs them back to back
// with no window, GL or sound device, as fast as the game's rules run; --verify does so reading
// nothing but FILE (no settings, no frame trace) and prints the verdict, one JSON object on one
// line (shell/replay_verdict.h). Standard output carries that verdict and nothing else in any mode;
// every message goes to standard error.
int run_replay(int argc, char** argv);
