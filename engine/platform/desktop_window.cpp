#include "platform/desktop_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Xft.dpi is the desktop's font resolution; 96 is the unscaled desktop's.
constexpr double UNSCALED_DPI = 96.0;
// Beyond any desktop's scale; it keeps a wild setting from overflowing the window's size.
constexpr int MAX_SCALE = 16;
constexpr long NET_WM_STATE_REMOVE = 0;
constexpr long NET_WM_STATE_ADD = 1;
constexpr long SOURCE_APPLICATION = 1;

Display* display = nullptr;
Window window = 0;
bool full_screen_now = false;
// A window manager that takes the full-screen request; without one the window is moved and sized
// itself, and goes back to where it was.
bool window_manager_full_screen = false;
XWindowAttributes windowed_geometry;

std::optional<std::string> xft_dpi_of(Display* connection) {
  const char* resources = XResourceManagerString(connection);
  if (resources == nullptr) return std::nullopt;
  XrmInitialize();
  XrmDatabase database = XrmGetStringDatabase(resources);
  if (database == nullptr) return std::nullopt;
  std::optional<std::string> dpi;
  char* type = nullptr;
  XrmValue value{};
  if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) dpi = value.addr;
  XrmDestroyDatabase(database);
  return dpi;
}

bool x_error = false;
int note_x_error(Display*, XErrorEvent*) {
  x_error = true;
  return 0;
}

// One window property of 32-bit items (atoms or windows); empty when it is missing.
std::vector<unsigned long> window_property(Window owner, const char* name, Atom type) {
  std::vector<unsigned long> items;
  Atom actual_type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, owner, XInternAtom(display, name, False), 0, 1024, False, type, &actual_type, &format,
                         &count, &remaining, &data) == Success &&
      actual_type == type && format == 32 && data != nullptr) {
    const auto* first = reinterpret_cast<const unsigned long*>(data);
    items.assign(first, first + count);
  }
  if (data != nullptr) XFree(data);
  return items;
}

// A running window manager names its own check window on the root and on that window itself (a
// name left on the root by one that has gone names a window that is gone or says otherwise), and
// lists the full-screen state among what it supports.
bool window_manager_takes_full_screen() {
  const Window root = DefaultRootWindow(display);
  const auto check = window_property(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.empty()) return false;
  XSync(display, False);
  x_error = false;
  XErrorHandler previous = XSetErrorHandler(note_x_error);
  const auto check_again = window_property(check[0], "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  XSync(display, False);
  XSetErrorHandler(previous);
  if (x_error || check_again.empty() || check_again[0] != check[0]) return false;
  const Atom full_screen_state = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
  for (const unsigned long supported : window_property(root, "_NET_SUPPORTED", XA_ATOM)) {
    if (supported == full_screen_state) return true;
  }
  return false;
}

void ask_window_manager(long action) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = action;
  event.xclient.data.l[1] = static_cast<long>(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
  event.xclient.data.l[3] = SOURCE_APPLICATION;
  XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

Desktop read_desktop() {
  Desktop desktop;
  Display* connection = XOpenDisplay(nullptr);
  std::optional<std::string> xft_dpi;
  if (connection != nullptr) {
    desktop.screen_w = DisplayWidth(connection, DefaultScreen(connection));
    desktop.screen_h = DisplayHeight(connection, DefaultScreen(connection));
    xft_dpi = xft_dpi_of(connection);
    XCloseDisplay(connection);
  }
  desktop.scale = desktop_scale(std::getenv("GDK_SCALE"), xft_dpi ? xft_dpi->c_str() : nullptr);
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

void manage_window() {
  display = glXGetCurrentDisplay();
  window = glXGetCurrentDrawable();
  full_screen_now = false;
  if (display != nullptr && window != 0) window_manager_full_screen = window_manager_takes_full_screen();
}

void set_full_screen(bool full) {
  if (display == nullptr || window == 0 || full == full_screen_now) return;
  if (window_manager_full_screen) {
    ask_window_manager(full ? NET_WM_STATE_ADD : NET_WM_STATE_REMOVE);
  } else if (full) {
    XGetWindowAttributes(display, window, &windowed_geometry);
    XMoveResizeWindow(display, window, 0, 0, DisplayWidth(display, DefaultScreen(display)),
                      DisplayHeight(display, DefaultScreen(display)));
    XRaiseWindow(display, window);
  } else {
    XMoveResizeWindow(display, window, windowed_geometry.x, windowed_geometry.y, windowed_geometry.width,
                      windowed_geometry.height);
  }
  XFlush(display);
  full_screen_now = full;
}

bool is_full_screen() { return full_screen_now; }
