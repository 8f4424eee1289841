#include "platform/window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "messages.h"
#include "platform/sdl.h"
#include "platform/wayland_idle.h"

// Xlib's names (None, Status, Bool) come after every other header.
#include <SDL2/SDL_syswm.h>
#include <wayland-client.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/scrnsaver.h>

namespace {

// Xft.dpi is the desktop's font resolution; 96 is the unscaled desktop's.
constexpr double UNSCALED_DPI = 96.0;
// Beyond any desktop's scale; it keeps a wild setting from overflowing the window's size.
constexpr int MAX_SCALE = 16;
// Before the window opens, its size is the picture's.
constexpr int DEFAULT_W = 800;
constexpr int DEFAULT_H = 600;
// A desktop's window systems, each with the variable that names its display, in SDL's own order.
struct WindowSystem {
  const char* variable;
  const char* driver;
};
constexpr WindowSystem WINDOW_SYSTEMS[] = {{"DISPLAY", "x11"}, {"WAYLAND_DISPLAY", "wayland"}};
constexpr const char* VIDEO_DRIVER_VARIABLE = "SDL_VIDEODRIVER";
constexpr const char* NO_DISPLAY_NAMED = "neither DISPLAY nor WAYLAND_DISPLAY is set";
// The name task bars and docks know the game by (its X window class, its Wayland app id): the
// launcher's too, and the desktop entry's StartupWMClass.
constexpr const char* WINDOW_CLASS = "VYA";
constexpr const char* X11_CLASS_VARIABLE = "SDL_VIDEO_X11_WMCLASS";
constexpr const char* WAYLAND_APP_ID_VARIABLE = "SDL_VIDEO_WAYLAND_WMCLASS";

SDL_Window* window = nullptr;
SDL_GLContext context = nullptr;
// Whoever manages the windows takes SDL's full-screen request: a compositor always, an X server
// only with a window manager that knows full screen. Without one the window covers the monitor
// itself and goes back to its own place.
bool full_screen_managed = true;
bool covering_monitor = false;
SDL_Rect own_place{};
std::string no_display_reason;
// What the screen saver was last told; none until the window opens.
std::optional<bool> screen_awake;

bool on_x11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr && std::strcmp(driver, "x11") == 0;
}

// The desktop's font resolution through a connection of its own: SDL does not read X resources.
std::optional<std::string> xft_dpi() {
  Display* connection = XOpenDisplay(nullptr);
  if (connection == nullptr) return std::nullopt;
  std::optional<std::string> dpi;
  if (const char* resources = XResourceManagerString(connection)) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources)) {
      char* type = nullptr;
      XrmValue value{};
      if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) dpi = value.addr;
      XrmDestroyDatabase(database);
    }
  }
  XCloseDisplay(connection);
  return dpi;
}

// One property of 32-bit items (atoms or windows) of an X window; empty when it is missing.
std::vector<unsigned long> x_property(Display* display, Window owner, const char* name, Atom type) {
  std::vector<unsigned long> items;
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, owner, XInternAtom(display, name, False), 0, 1024, False, type, &actual_type,
                         &format, &count, &remaining, &data) == Success &&
      actual_type == type && format == 32 && data != nullptr) {
    const auto* first = reinterpret_cast<const unsigned long*>(data);
    items.assign(first, first + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

// SDL's own X connection, where SDL has one.
Display* x_display() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

// The game's own idle inhibitor for a Wayland window, where the compositor offers one.
void open_idle_inhibitor() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_WAYLAND)
    open_wayland_idle(info.info.wl.display, info.info.wl.surface);
}

bool x_error = false;
int note_x_error(Display*, XErrorEvent*) {
  x_error = true;
  return 0;
}

// A running window manager names its own check window on the root and on that window itself (a
// name left on the root by one that has gone names a window that is gone or says otherwise), and
// lists the full-screen state among what it supports.
bool x_window_manager_takes_full_screen() {
  Display* display = x_display();
  if (display == nullptr) return true;
  const Window root = DefaultRootWindow(display);
  const auto check = x_property(display, root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty()) return false;
  XSync(display, False);
  x_error = false;
  XErrorHandler previous = XSetErrorHandler(note_x_error);
  const auto check_again = x_property(display, check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (x_error || check_again.empty() || check_again[0] != check[0]) return false;
  const Atom full_screen_state = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  const auto supported = x_property(display, root, "_NET_SUPPORTED", XA_ATOM);
  return std::find(supported.begin(), supported.end(), full_screen_state) != supported.end();
}

void cover_monitor(bool cover) {
  if (cover) {
    SDL_GetWindowPosition(window, &own_place.x, &own_place.y);
    SDL_GetWindowSize(window, &own_place.w, &own_place.h);
    SDL_Rect monitor{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &monitor) != 0) return;
    SDL_SetWindowPosition(window, monitor.x, monitor.y);
    SDL_SetWindowSize(window, monitor.w, monitor.h);
    SDL_RaiseWindow(window);
  } else {
    SDL_SetWindowSize(window, own_place.w, own_place.h);
    SDL_SetWindowPosition(window, own_place.x, own_place.y);
  }
  covering_monitor = cover;
}

// The window systems the environment names, in SDL's own order of preference, unless the player
// names SDL's driver: left to itself SDL would try a Wayland socket nobody named (another
// session's screen, for a player logged in over SSH) and then its offscreen driver, whose window
// nobody sees while the game plays on. False when no window system is named.
bool choose_window_systems() {
  const char* chosen = std::getenv(VIDEO_DRIVER_VARIABLE);
  if (chosen != nullptr && *chosen != '\0') return true;
  std::string named;
  for (const WindowSystem& system : WINDOW_SYSTEMS) {
    const char* display = std::getenv(system.variable);
    if (display == nullptr || *display == '\0') continue;
    if (!named.empty()) named += ',';
    named += system.driver;
  }
  if (named.empty()) return false;
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, named.c_str(), SDL_HINT_OVERRIDE);
  return true;
}

// False, with why in no_display_reason.
bool start_video() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) return true;
  if (!choose_window_systems()) {
    no_display_reason = NO_DISPLAY_NAMED;
    return false;
  }
  // Losing the focus in full screen leaves the window where it is: the quit prompt opens over it.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The screen sleeps until the game says otherwise (keep_screen_awake), not from the window's
  // opening on.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  // SDL reads the names from the environment; one the player set stays.
  setenv(X11_CLASS_VARIABLE, WINDOW_CLASS, 0);
  setenv(WAYLAND_APP_ID_VARIABLE, WINDOW_CLASS, 0);
  if (start_sdl(SDL_INIT_VIDEO)) return true;
  no_display_reason = SDL_GetError();
  return false;
}

}  // namespace

Desktop read_desktop() {
  Desktop desktop;
  SDL_Rect bounds{};
  if (!start_video() || SDL_GetDisplayBounds(0, &bounds) != 0) return desktop;
  desktop.screen_w = bounds.w;
  desktop.screen_h = bounds.h;
  if (on_x11()) {
    const std::optional<std::string> dpi = xft_dpi();
    desktop.scale = desktop_scale(std::getenv("GDK_SCALE"), dpi ? dpi->c_str() : nullptr);
  }
  return desktop;
}

int desktop_scale(const char* gdk_scale, const char* xft_dpi) {
  if (gdk_scale != nullptr) {
    char* end = nullptr;
    const long scale = std::strtol(gdk_scale, &end, 10);
    if (end != gdk_scale && *end == '\0' && scale >= 1) return static_cast<int>(std::min<long>(scale, MAX_SCALE));
  }
  if (xft_dpi != nullptr) {
    char* end = nullptr;
    const double scale = std::strtod(xft_dpi, &end) / UNSCALED_DPI;
    if (end != xft_dpi && scale >= 1) return static_cast<int>(std::min<double>(scale, MAX_SCALE));
  }
  return 1;
}

bool open_window(const char* title, int w, int h, bool full_screen) {
  if (!start_video()) {
    std::fprintf(stderr, "%s: no display to open the window on: %s\n", program_name(),
                 printable(no_display_reason).c_str());
    return false;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 1);
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window = SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, flags);
  context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
  if (context == nullptr) {
    std::fprintf(stderr, "%s: the window could not be opened: %s\n", program_name(),
                 printable(SDL_GetError()).c_str());
    if (window != nullptr) SDL_DestroyWindow(window);
    window = nullptr;
    return false;
  }
  set_swap_interval(0);
  SDL_ShowCursor(SDL_DISABLE);
  open_idle_inhibitor();
  keep_screen_awake(false);
  full_screen_managed = x_window_manager_takes_full_screen();
  set_full_screen(full_screen);
  return true;
}

void set_window_icon(const unsigned char* rgba, int w, int h) {
  if (window == nullptr || w <= 0 || h <= 0) return;
  constexpr int BYTES_PER_PIXEL = 4;
  const std::size_t row = static_cast<std::size_t>(w) * BYTES_PER_PIXEL;
  std::vector<unsigned char> top_down(row * h);
  for (int y = 0; y < h; ++y) std::memcpy(&top_down[row * y], rgba + row * (h - 1 - y), row);
  // Bytes R, G, B, A in memory, whatever the machine's byte order.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(top_down.data(), w, h, 32, static_cast<int>(row),
                                                         SDL_PIXELFORMAT_RGBA32);
  if (icon == nullptr) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

void window_pixels(int& w, int& h) {
  w = DEFAULT_W;
  h = DEFAULT_H;
  if (window != nullptr) SDL_GL_GetDrawableSize(window, &w, &h);
}

int window_system_fd() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info)) return -1;
  if (info.subsystem == SDL_SYSWM_X11) return ConnectionNumber(info.info.x11.display);
  if (info.subsystem == SDL_SYSWM_WAYLAND) return wl_display_get_fd(info.info.wl.display);
  return -1;
}

void swap_window() {
  if (window != nullptr) SDL_GL_SwapWindow(window);
}

bool set_swap_interval(int interval) { return context != nullptr && SDL_GL_SetSwapInterval(interval) == 0; }

int display_refresh_hz() {
  SDL_DisplayMode mode{};
  if (window == nullptr || SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window)), &mode) != 0)
    return 0;
  return std::max(mode.refresh_rate, 0);
}

void set_full_screen(bool full) {
  if (window == nullptr || full == is_full_screen()) return;
  if (!full_screen_managed) {
    cover_monitor(full);
  } else {
    SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
}

bool is_full_screen() {
  if (window == nullptr) return false;
  if (!full_screen_managed) return covering_monitor;
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

// On Wayland the compositor's idle inhibitor is the game's own where the compositor offers one.
// Elsewhere SDL's calls hold the saver off; where no desktop service takes SDL's request, SDL
// suspends the X server's saver itself but does not resume it when allowed again (SDL 2.26): the
// game resumes it on SDL's connection, which undoes nothing where SDL did.
void keep_screen_awake(bool awake) {
  if (window == nullptr || screen_awake == awake) return;
  if (wayland_idle_open()) {
    hold_wayland_idle(awake);
  } else if (awake) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
    if (Display* display = x_display()) {
      XScreenSaverSuspend(display, False);
      XFlush(display);
    }
  }
  screen_awake = awake;
}

void close_window() {
  close_wayland_idle();
  if (context != nullptr) SDL_GL_DeleteContext(context);
  if (window != nullptr) SDL_DestroyWindow(window);
  context = nullptr;
  window = nullptr;
  screen_awake.reset();
  covering_monitor = false;
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) stop_sdl(SDL_INIT_VIDEO);
}
