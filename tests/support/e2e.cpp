/*
 * Starts programs and a nested compositor as child processes, steers them with xdotool and reads
 * their windows back from the X server. Both process classes fork in the constructor and keep the
 * child's pid, which later calls use to poll, kill and reap it. Waiting goes through wait_until,
 * whose conditions look again at live state such as a window search, an exit status or a snapshot.
 * Window ids travel as xdotool's decimal text and are turned into numbers just for direct Xlib
 * calls.
 */
#include "e2e.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

void sleep_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The condition is tested before the clock, so it runs at least once even with a timeout of 0. A
// slow condition can overrun the limit, since the time is checked between calls.
bool wait_until(int timeout_ms, const std::function<bool()>& cond) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!cond()) {
    if (std::chrono::steady_clock::now() >= end) return false;
    sleep_ms(20);
  }
  return true;
}

namespace {

// The command goes through the shell, so callers must quote their arguments. The exit status is
// dropped: a command that fails without output looks the same as one that found nothing.
std::string run_capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  std::array<char, 256> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  pclose(p);
  return out;
}

// xdotool ends its output with a newline, which would split the next command line an id is pasted
// into.
std::string trim(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

// Folds a wait status into one number as shells do: exit(3) gives 3, and death by signal 11 gives
// 128 + 11 = 139.
int status_code(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace

namespace {
constexpr const char* WAYLAND_SOCKET = "vya-test";
constexpr int COMPOSITOR_START_MS = 20000;
}  // namespace

// weston's headless back end cannot host SDL's clients; its X11 one can, drawn in software.
WaylandCompositor::WaylandCompositor(const XServer& x) {
  // A runtime directory is expected to be open to its owner alone.
  chmod(runtime_.path().c_str(), 0700);
  pid_ = fork();
  if (pid_ == 0) {
    // Set after the fork, so the test process keeps its own environment.
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    const int log = open(runtime_.file("weston.log").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    const std::string socket = std::string("--socket=") + WAYLAND_SOCKET;
    execlp("weston", "weston", "--backend=x11-backend.so", socket.c_str(), "--use-pixman", "--width=1024",
           "--height=768", static_cast<char*>(nullptr));
    // Reached only if weston could not be started. _exit skips the exit handlers and buffered
    // output copied from the test process.
    _exit(127);
  }
  // The socket shows that clients can connect, the window that keys can be sent; both are needed.
  // On a timeout window_ stays empty, which is how running() reports a failed start.
  wait_until(COMPOSITOR_START_MS, [&] {
    if (!std::filesystem::exists(runtime_.file(WAYLAND_SOCKET))) return false;
    const std::string found =
        run_capture("DISPLAY=" + x.display() + " xdotool search --class 'Weston Compositor' 2>/dev/null");
    // Keeps the first id if several windows match; without a newline the whole text is taken.
    window_ = trim(found.substr(0, found.find('\n')));
    return !window_.empty();
  });
  if (!window_.empty())
    run_capture("DISPLAY=" + x.display() + " xdotool windowfocus --sync " + window_ + " 2>/dev/null");
}

WaylandCompositor::~WaylandCompositor() { kill_and_reap(pid_); }

std::map<std::string, std::string> WaylandCompositor::client_environment() const {
  return {{"WAYLAND_DISPLAY", WAYLAND_SOCKET}, {"XDG_RUNTIME_DIR", runtime_.path()}, {"SDL_VIDEODRIVER", "wayland"}};
}

void WaylandCompositor::crash() {
  kill_and_reap(pid_);
  // The system may give a reaped pid to another process, so it must not be kept.
  pid_ = -1;
}

ProgramRun::ProgramRun(const XServer& x, const std::string& dir, const std::string& program,
                       const std::vector<std::string>& args, const std::map<std::string, std::string>& env)
    : x_(x), dir_(dir) {
  pid_ = fork();
  if (pid_ == 0) {
    // After this, relative names resolve in the working folder: the two output files below, and
    // program itself if its path is relative. Code 126 tells a bad folder from a program that
    // could not be started (127).
    if (chdir(dir.c_str()) != 0) _exit(126);
    setenv("DISPLAY", x.display().c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("VYA_SEED", "1", 1);
    // Applied after the defaults above, so a caller's value wins.
    for (const auto& [k, v] : env) setenv(k.c_str(), v.c_str(), 1);
    const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    // The pointers borrow from program and args, which stay alive until execv replaces the
    // process. The list must end with a null pointer.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
}

ProgramRun::~ProgramRun() {
  // running() also collects a child that has already ended, so only a live one is killed.
  if (running()) kill_and_reap(pid_);
}

std::string ProgramRun::xdotool(const std::string& args) {
  return run_capture("DISPLAY=" + x_.display() + " xdotool " + args + " 2>/dev/null");
}

std::string ProgramRun::wait_for_window(const std::string& title, int timeout_ms) {
  std::string id;
  wait_until(timeout_ms, [&] {
    // The title sits inside single quotes in a shell command, so it must not contain one itself.
    // xdotool treats it as a pattern, not as an exact title.
    id = trim(xdotool("search --onlyvisible --name '" + title + "'"));
    const size_t nl = id.find('\n');
    if (nl != std::string::npos) id = id.substr(0, nl);
    return !id.empty();
  });
  return id;
}

void ProgramRun::focus_window(const std::string& window_id) {
  xdotool("mousemove --window " + window_id + " 5 5");
  // With --sync xdotool returns once the focus has moved, so a key sent next reaches this window.
  xdotool("windowfocus --sync " + window_id);
}

void ProgramRun::key(const std::string& keysym) { xdotool("key --delay 30 " + keysym); }
bool ProgramRun::key_seen(const std::string& window_id, const std::string& keysym, int frames) {
  key(keysym);
  // Counting starts from a snapshot taken after the key was sent. A picture that stays still gives
  // no new frames and ends in false.
  return wait_for_frames(x_, window_id, frames);
}

void ProgramRun::key_down(const std::string& keysym) { xdotool("keydown " + keysym); }
void ProgramRun::key_up(const std::string& keysym) { xdotool("keyup " + keysym); }

void ProgramRun::type(const std::string& text) {
  std::string quoted = "'";
  // A single quote cannot be escaped inside a quoted shell word, so the word is closed, an escaped
  // quote added and the word reopened: it's becomes 'it'\''s'. The -- in the command lets text
  // begin with a dash.
  for (char c : text) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  xdotool("type --delay 30 -- " + quoted + "'");
}

// Here y counts down from the window's top, unlike WindowPixels::pixel, where it counts up from
// the bottom.
void ProgramRun::click(const std::string& window_id, int x, int y) {
  xdotool("mousemove --window " + window_id + " " + std::to_string(x) + " " + std::to_string(y) + " click 1");
}

void ProgramRun::close_window(const std::string& window_id) {
  Display* d = XOpenDisplay(x_.display().c_str());
  if (d == nullptr) return;
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = std::stoul(window_id);
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created the window. XCloseDisplay
  // then flushes it out.
  XSendEvent(d, ev.xclient.window, False, NoEventMask, &ev);
  XCloseDisplay(d);
}

bool ProgramRun::running() {
  // A child can be collected only once, so its status is kept and later calls stop here.
  if (status_ != -1 || pid_ <= 0) return false;
  int status;
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = status_code(status);
    return false;
  }
  return true;
}

int ProgramRun::wait_exit(int timeout_ms) {
  if (wait_until(timeout_ms, [&] { return !running(); })) return status_;
  kill_and_reap(pid_);
  // With the pid cleared, running() answers false and the destructor does not kill again.
  pid_ = -1;
  return -1;
}

void ProgramRun::screenshot(const std::string& png_path) {
  run_capture("import -display " + x_.display() + " -window root '" + png_path + "' 2>/dev/null");
}

std::string ProgramRun::stdout_text() const { return output_text("stdout.txt"); }
std::string ProgramRun::stderr_text() const { return output_text("stderr.txt"); }

// Reads the file afresh on each call, so output a live program has already flushed can be seen. A
// missing file reads as empty.
std::string ProgramRun::output_text(const char* name) const {
  FILE* f = fopen((dir_ + "/" + name).c_str(), "rb");
  std::string out;
  if (f == nullptr) return out;
  std::array<char, 256> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), f)) > 0) out.append(buf.data(), n);
  fclose(f);
  return out;
}

namespace {
// One channel of a true-colour pixel as 0..255, whatever its depth (5 or 6 bits on a 16-bit screen).
unsigned char channel(unsigned long pixel, unsigned long mask) {
  // Without a set bit the shift loop below would not end.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long top = mask >> shift;
  // Scales by the field's largest value: for mask 0xF800 shift is 11 and top is 31, so a field of
  // 31 gives 255 and one of 16 gives 16 * 255 / 31 = 131.
  return static_cast<unsigned char>(((pixel & mask) >> shift) * 255 / top);
}
}  // namespace

// Read from the root window: a window that reaches past the screen's edge (the game's sits at
// -1,-1 without a window manager) cannot be read by itself.
WindowPixels::WindowPixels(const XServer& x, const std::string& window_id) {
  if (window_id.empty()) return;
  Display* d = XOpenDisplay(x.display().c_str());
  if (d == nullptr) return;
  // A window that has gone away must not end the test through Xlib's default error handler.
  XErrorHandler old = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Window window = std::stoul(window_id);
  const Window root = DefaultRootWindow(d);
  XWindowAttributes attributes;
  int left = 0, top = 0;
  Window child;
  // A window that is not viewable has no pixels on the root, where its area would show something
  // else. The translation gives the window's corner in root coordinates.
  if (XGetWindowAttributes(d, window, &attributes) != 0 && attributes.map_state == IsViewable &&
      XTranslateCoordinates(d, window, root, 0, 0, &left, &top, &child)) {
    // Clips to the screen, since XGetImage fails on a root area outside it. An 800 wide window at
    // left = -1 on a 1024 wide screen gives x0 = 0 and x1 = 799.
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + attributes.width, DisplayWidth(d, DefaultScreen(d)));
    const int y1 = std::min(top + attributes.height, DisplayHeight(d, DefaultScreen(d)));
    XImage* image = x1 > x0 && y1 > y0 ? XGetImage(d, root, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap) : nullptr;
    if (image != nullptr) {
      width_ = attributes.width;
      height_ = attributes.height;
      // Sized for the whole window, so the parts beyond the screen's edge stay black.
      rgb_.assign(static_cast<size_t>(width_) * height_ * 3, 0);
      for (int row = y0; row < y1; ++row)
        for (int col = x0; col < x1; ++col) {
          const unsigned long p = XGetPixel(image, col - x0, row - y0);
          // Back to window coordinates: with left = -1, screen column 0 lands in window column 1.
          unsigned char* out = &rgb_[(static_cast<size_t>(row - top) * width_ + (col - left)) * 3];
          out[0] = channel(p, image->red_mask);
          out[1] = channel(p, image->green_mask);
          out[2] = channel(p, image->blue_mask);
        }
      XDestroyImage(image);
    }
  }
  // X errors arrive late, so they are drawn out while the quiet handler is still in place.
  XSync(d, False);
  XSetErrorHandler(old);
  XCloseDisplay(d);
}

ScreenRgb WindowPixels::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0};
  // Rows are stored from the top down, so y = 0 picks the last one.
  const unsigned char* p = &rgb_[(static_cast<size_t>(height_ - 1 - y) * width_ + x) * 3];
  return {p[0], p[1], p[2]};
}

ScreenRgb WindowPixels::at(double sx, double sy) const {
  // A coordinate of 1.0 falls one past the last pixel and reads black.
  return pixel(static_cast<int>(sx * width_), static_cast<int>(sy * height_));
}

bool wait_for_frames(const XServer& x, const std::string& window_id, int count, int timeout_ms) {
  WindowPixels last(x, window_id);
  int seen = 0;
  return wait_until(timeout_ms, [&] {
    WindowPixels now(x, window_id);
    // Frames drawn between two polls count as one, and a redraw with the same picture is not
    // counted. A window that vanishes counts as one change, because its snapshot turns empty.
    if (!(now == last)) {
      ++seen;
      last = std::move(now);
    }
    return seen >= count;
  });
}

EngineFolder::EngineFolder(bool with_assets) {
  if (!with_assets) return;
  for (const char* sub : {"tex", "sfx", "mus"}) {
    const std::filesystem::path target = std::filesystem::path(dist_dir()) / sub;
    // A missing asset folder is skipped rather than left as a dangling link. Links share the
    // originals, so a write through one changes the run folder.
    if (std::filesystem::exists(target)) std::filesystem::create_directory_symlink(target, file(sub));
  }
}

std::string EngineFolder::engine_path() const { return dist_dir() + "/engine"; }
