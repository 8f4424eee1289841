#pragma once
// vya-replay: a recorded flight played in the game's window, with its sounds, as it was flown; or
// headless, without window or sound, as fast as the game's rules run.

// Exit statuses beside the playback's own (shell/flight_playback.h): a file that is not a replay
// this game can play, or a command line it does not know.
constexpr int REPLAY_EXIT_UNREADABLE = 2;

// vya-replay [--unpaced | --headless] FILE: plays the flight, then returns its exit status.
// --unpaced runs the frames back to back in the window; --headless runs them back to back with no
// window, GL or sound device, as fast as the game's rules run.
int run_replay(int argc, char** argv);
