#pragma once
// X servers for tests: a private one (Xvfb, no window manager) for one end-to-end test, and the
// one of a test process whose own code opens windows. A window alone on its server is the one on
// top and the one with the keyboard focus, whatever other tests run beside it.

#include <sys/types.h>

#include <string>

// A private X server (Xvfb, 24-bit, 1024x768 unless told) with no window manager; gone with the
// object, or with the process that started it if that ends first.
class XServer {
 public:
  explicit XServer(int width = 1024, int height = 768, int depth = 24);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& display() const { return display_; }
  // Ends the server at once, as a crash would: every program on it loses its display.
  void crash();

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Points DISPLAY at an X server of this process's own, started on the first call and gone as the
// process ends. A death test's child, which inherits the variables, stays on its parent's server.
void use_own_x_server();

// Ends a child process at once and collects it.
void kill_and_reap(pid_t pid);
