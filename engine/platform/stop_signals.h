#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C in a terminal, a logout, a shutdown, a closed terminal). The
// first asks for a clean end, which the one wait for input hears at once (its descriptor becomes
// readable). More within SAME_STOP_MS of the first are the same stop told again (a terminal that
// closes sends SIGHUP twice, the shell's and the kernel's); one after that ends the process at once
// by the signal's own action.

// A closed terminal's two hang-ups come well under a millisecond apart; a player who means the
// second Ctrl+C presses it far later than this.
constexpr int SAME_STOP_MS = 250;

// Catches the stop signals from now on; called first, so none that comes during start-up is lost.
void catch_stop_signals();
// Readable from the first stop signal on, until that stop is taken; -1 before catch_stop_signals.
int stop_signal_fd();
// True once, the first time it is asked after a stop signal came.
bool take_stop_request();
