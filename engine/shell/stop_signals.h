#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C in a terminal, a logout, a shutdown) end the game as
// closing its window does: the toolkit's main loop returns and the settings are saved. A second
// stop signal, once the first has come, ends the game at once.

// Catches the stop signals from now on; called first, so none that comes during start-up is lost.
void catch_stop_signals();
// Leaves the toolkit's main loop soon after a stop signal, also one caught before the loop ran.
void leave_main_loop_on_stop();
