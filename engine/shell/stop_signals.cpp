#include "shell/stop_signals.h"

#include <GL/freeglut.h>

#include <atomic>
#include <csignal>

#include "shell/game_exit.h"

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
// The main loop looks for a stop this often; while the window is hidden and no frames run, the
// toolkit sleeps no longer than this.
constexpr unsigned STOP_CHECK_MS = 50;

// Lock-free, so a handler may use it on any thread.
std::atomic<bool> stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

// The first stop only sets a flag: the toolkit's loop is left from its own thread. A second one
// means it: the signal's own action ends the process at once, whatever the game is doing (a
// shutdown that hangs on a stuck sound device, say).
void request_stop(int signal_number) {
  if (!stop_requested.exchange(true)) return;
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

void check_for_stop(int) {
  if (stop_requested) {
    end_game(EXIT_STATUS_CLOSED);
    return;
  }
  glutTimerFunc(STOP_CHECK_MS, check_for_stop, 0);
}

}  // namespace

void catch_stop_signals() {
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigemptyset(&action.sa_mask);
  for (int signal_number : STOP_SIGNALS) sigaction(signal_number, &action, nullptr);
}

void leave_main_loop_on_stop() { glutTimerFunc(STOP_CHECK_MS, check_for_stop, 0); }
