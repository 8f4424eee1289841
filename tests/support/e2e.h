#pragma once
// End-to-end runs of the real programs: each on its own Xvfb server, in a fresh working folder,
// driven with xdotool, watched through its exit status, its files, its output and screenshots.

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "temp_dir.h"

// A private X server (Xvfb, 1024x768x24) for one test; gone with the object.
class XServer {
 public:
  XServer();
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class ProgramRun {
 public:
  // Starts program with args in the working folder dir on the given X server. Standard output
  // and error go to files in dir (stdout.txt, stderr.txt). env adds or replaces variables; the
  // audio driver defaults to "dummy".
  ProgramRun(const XServer& x, const std::string& dir, const std::string& program,
             const std::vector<std::string>& args, const std::map<std::string, std::string>& env = {});
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  // Waits for a visible window whose title matches; returns its id or "" on timeout.
  std::string wait_for_window(const std::string& title, int timeout_ms = 20000);
  // Key names are X keysyms as xdotool takes them: "Escape", "Return", "Down", "space", "y".
  // Sent to the focused window; focus_window() gives the game's window the focus first.
  void focus_window(const std::string& window_id);
  void key(const std::string& keysym);
  void key_down(const std::string& keysym);
  void key_up(const std::string& keysym);
  void type(const std::string& text);
  void click(const std::string& window_id, int x, int y);
  // Asks the window to close, as a window manager's close button does.
  void close_window(const std::string& window_id);
  // Runs an xdotool command line on this server; returns its standard output.
  std::string xdotool(const std::string& args);
  // Waits up to timeout_ms for the program to end; its exit status, or -1 (then it is killed).
  int wait_exit(int timeout_ms);
  bool running();
  // Screenshot of the whole X screen as a PNG.
  void screenshot(const std::string& png_path);
  std::string stdout_text() const;
  pid_t pid() const { return pid_; }

 private:
  const XServer& x_;
  std::string dir_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// A working folder for the engine: empty, or with the run folder's tex/, sfx/ and mus/ linked in.
class EngineFolder : public TempDir {
 public:
  explicit EngineFolder(bool with_assets = true);
  std::string engine_path() const;
};

// Sleeps for the given time; end-to-end tests wait for the game's frames this way.
void sleep_ms(int ms);
// Polls cond every 20 ms until it holds or timeout_ms passes.
bool wait_until(int timeout_ms, const std::function<bool()>& cond);
