#include "platform/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

// Lock-free, so a handler may use it on any thread.
std::atomic<bool> stop_requested{false};
static_assert(std::atomic<bool>::is_always_lock_free);
bool stop_taken = false;
// The handler writes a byte into the pipe, which wakes whatever waits on its other end.
int stop_pipe[2] = {-1, -1};

// The first stop only sets the flag and wakes the wait: the game ends from its own thread. A
// second one means it: the signal's own action ends the process at once, whatever the game is
// doing (a shutdown that hangs on a stuck sound device, say).
void request_stop(int signal_number) {
  if (!stop_requested.exchange(true)) {
    const int saved_errno = errno;
    [[maybe_unused]] const ssize_t woken = write(stop_pipe[1], "", 1);
    errno = saved_errno;
    return;
  }
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  sigaction(signal_number, &default_action, nullptr);
  raise(signal_number);
}

}  // namespace

void catch_stop_signals() {
  if (stop_pipe[0] < 0 && pipe2(stop_pipe, O_CLOEXEC | O_NONBLOCK) != 0) stop_pipe[0] = stop_pipe[1] = -1;
  struct sigaction action {};
  action.sa_handler = request_stop;
  sigemptyset(&action.sa_mask);
  for (int signal_number : STOP_SIGNALS) sigaction(signal_number, &action, nullptr);
}

int stop_signal_fd() { return stop_pipe[0]; }

bool take_stop_request() {
  if (!stop_requested || stop_taken) return false;
  stop_taken = true;
  char byte;
  while (read(stop_pipe[0], &byte, 1) > 0) continue;
  return true;
}
