#pragma once
// End-to-end runs of the real programs: each on its own Xvfb server, in a fresh working folder,
// driven with xdotool, watched through its exit status, its files, its output and screenshots.

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "x_server.h"

class ProgramRun {
 public:
  // Starts program with args in the working folder dir on the given X server. Standard output
  // and error go to files in dir (stdout.txt, stderr.txt). env adds or replaces variables; the
  // audio driver defaults to "dummy", and the game's random seed is fixed (VYA_SEED), so rocks and
  // stars are the same in every run.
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
  // Sends a key and returns once the window has shown `frames` new frames, so the game has taken
  // the key in before the next comes: a key pressed again before the game took in its release
  // would be taken for auto-repeat and dropped. False if the frames did not come.
  bool key_seen(const std::string& window_id, const std::string& keysym, int frames = 3);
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
  std::string stderr_text() const;
  pid_t pid() const { return pid_; }

 private:
  const XServer& x_;
  std::string output_text(const char* name) const;

  std::string dir_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// A nested Wayland compositor (weston with its X11 back end, software drawing) showing its output in
// a window of the X server, for one test; gone with the object. Keys sent to the X server with
// xdotool reach the Wayland client that has the compositor's focus.
class WaylandCompositor {
 public:
  explicit WaylandCompositor(const XServer& x);
  ~WaylandCompositor();
  WaylandCompositor(const WaylandCompositor&) = delete;
  WaylandCompositor& operator=(const WaylandCompositor&) = delete;
  bool running() const { return !window_.empty(); }
  // What a client needs to reach it: WAYLAND_DISPLAY, XDG_RUNTIME_DIR and SDL's video driver.
  std::map<std::string, std::string> client_environment() const;
  // Its output's window on the X server.
  const std::string& window() const { return window_; }
  // Ends it at once, as a crash would: every client loses its display.
  void crash();

 private:
  TempDir runtime_;
  pid_t pid_ = -1;
  std::string window_;
};

// A colour as the X server holds it, 0..255 a channel.
struct ScreenRgb {
  int r, g, b;
  int brightness() const { return r + g + b; }
  bool operator==(const ScreenRgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The pixels of one window, read straight from its X server (no picture file in between, so a
// test can look many times a second). Points are given in the game's 0..1 screen, origin at the
// bottom left; a window that is gone reads black everywhere.
class WindowPixels {
 public:
  WindowPixels(const XServer& x, const std::string& window_id);
  bool empty() const { return rgb_.empty(); }
  int width() const { return width_; }
  int height() const { return height_; }
  // Window pixel in column x from the left, row y from the bottom.
  ScreenRgb pixel(int x, int y) const;
  ScreenRgb at(double sx, double sy) const;
  bool operator==(const WindowPixels& o) const { return rgb_ == o.rgb_; }

 private:
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> rgb_;
};

// Waits until the window has shown `count` new frames (its picture changed that many times).
bool wait_for_frames(const XServer& x, const std::string& window_id, int count, int timeout_ms = 30000);

// A working folder for the engine: empty, or with the run folder's tex/, sfx/ and mus/ linked in.
class EngineFolder : public TempDir {
 public:
  explicit EngineFolder(bool with_assets = true);
  std::string engine_path() const;
};

// Sleeps for the given time (a test that checks something waits on it with wait_until instead).
void sleep_ms(int ms);
// Polls cond every 20 ms until it holds or timeout_ms passes.
bool wait_until(int timeout_ms, const std::function<bool()>& cond);
