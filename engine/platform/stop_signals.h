#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C in a terminal, a logout, a shutdown). The first asks for a
// clean end, which the one wait for input hears at once (its descriptor becomes readable); a
// second, once the first has come, ends the process at once by the signal's own action.

// Catches the stop signals from now on; called first, so none that comes during start-up is lost.
void catch_stop_signals();
// Readable from the first stop signal on, until that stop is taken; -1 before catch_stop_signals.
int stop_signal_fd();
// True once, the first time it is asked after a stop signal came.
bool take_stop_request();
