#include "x_server.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace {
// Names the display of the server use_own_x_server started, for the processes it starts.
constexpr const char* OWN_SERVER_VARIABLE = "VYA_TEST_OWN_DISPLAY";
}  // namespace

void kill_and_reap(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

XServer::XServer(int width, int height, int depth) {
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(depth);
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe failed");
  const std::string fd = std::to_string(fds[1]);
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // A test killed at its timeout takes its server with it.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(1);
    close(fds[0]);
    const int devnull = open("/dev/null", O_WRONLY);
    dup2(devnull, STDERR_FILENO);
    // -displayfd: the server takes a free display number itself, so servers started side by side
    // never race for one. -noreset: a server that resets as its last client leaves drops a client
    // that connects meanwhile (each xdotool call and each look at the window is a client of its own).
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  std::string number;
  char c;
  while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
  close(fds[0]);
  if (number.empty()) {
    kill_and_reap(pid_);
    throw std::runtime_error("Xvfb did not start");
  }
  display_ = ":" + number;
}

XServer::~XServer() { kill_and_reap(pid_); }

void XServer::crash() {
  kill_and_reap(pid_);
  pid_ = -1;
}

void use_own_x_server() {
  static std::unique_ptr<XServer> own;
  if (own) return;
  const char* inherited = std::getenv(OWN_SERVER_VARIABLE);
  const char* display = std::getenv("DISPLAY");
  if (inherited != nullptr && display != nullptr && std::string(inherited) == display) return;
  own = std::make_unique<XServer>();
  setenv("DISPLAY", own->display().c_str(), 1);
  setenv(OWN_SERVER_VARIABLE, own->display().c_str(), 1);
}
