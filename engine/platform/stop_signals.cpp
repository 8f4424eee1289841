#include "platform/stop_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>

namespace {

constexpr int STOP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};

constexpr long long NS_PER_MS = 1000 * 1000;
constexpr long long NS_PER_S = 1000 * NS_PER_MS;

// When the first stop came, on the monotonic clock; 0 before it. Lock-free, so a handler may use
// it on any thread.
std::atomic<long long> first_stop_ns{0};
static_assert(std::atomic<long long>::is_always_lock_free);
bool stop_taken = false;
// The handler writes a byte into the pipe, which wakes whatever waits on its other end.
int stop_pipe[2] = {-1, -1};

// Never 0 once the machine has run a moment; clock_gettime may be called in a handler.
long long monotonic_ns() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * NS_PER_S + now.tv_nsec;
}

// The first stop only notes its time and wakes the wait: the game ends from its own thread. One
// that comes later than a moment after it means it: the signal's own action ends the process at
// once, whatever the game is doing (a shutdown that hangs on a stuck sound device, say).
void request_stop(int signal_number) {
  const int saved_errno = errno;
  const long long now = monotonic_ns();
  long long first = 0;
  if (first_stop_ns.compare_exchange_strong(first, now)) {
    [[maybe_unused]] const ssize_t woken = write(stop_pipe[1], "", 1);
    errno = saved_errno;
    return;
  }
  if (now - first < SAME_STOP_MS * NS_PER_MS) {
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
  if (first_stop_ns == 0 || stop_taken) return false;
  stop_taken = true;
  char byte;
  while (read(stop_pipe[0], &byte, 1) > 0) continue;
  return true;
}
