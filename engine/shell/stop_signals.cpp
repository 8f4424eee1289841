#include "shell/stop_signals.h"

#include <GL/freeglut.h>

#include <csignal>

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
// The main loop looks for a stop this often; while the window is hidden and no frames run, the
// toolkit sleeps no longer than this.
constexpr unsigned STOP_CHECK_MS = 50;

volatile std::sig_atomic_t stop_requested = 0;

// A handler may only set a flag; the toolkit's loop is left from its own thread.
void request_stop(int) { stop_requested = 1; }

void check_for_stop(int) {
  if (stop_requested != 0) {
    glutLeaveMainLoop();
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
