#include "platform/input_wait.h"

#include <poll.h>

#include <bitset>
#include <climits>
#include <ctime>
#include <iterator>

// Xlib's hooks for reading events come with its internal header, which defines min and max as
// macros: it comes after the standard headers.
#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlibint.h>

#include "platform/stop_signals.h"

namespace {

using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);

constexpr int US_PER_S = 1000000;
constexpr int NS_PER_US = 1000;

Display* display = nullptr;
void (*focus_handler)(bool focused) = nullptr;
// The window counts as focused until it hears otherwise. A change is told once every event that
// came before it has reached its callback.
bool has_focus = true;
bool focus_lost = false;
bool focus_gained = false;
// X key codes run up to 255.
std::bitset<256> keys_down;
// Xlib's own conversion of each event type from the wire, which the filter runs first.
WireToEvent xlib_conversion[LASTEvent];

// Runs as each event is read off the connection, in the order the server sent them and before the
// toolkit sees any: the toolkit's queue never holds an auto-repeated press.
Bool convert_and_filter(Display* d, XEvent* event, xEvent* wire) {
  if (!xlib_conversion[wire->u.u.type & 0x7f](d, event, wire)) return False;
  switch (event->type) {
    case KeyPress:
    case KeyRelease:
      return keep_key_event(event->type, event->xkey.keycode) ? True : False;
    case KeymapNotify:
      take_keys_down(event->xkeymap.key_vector);
      return True;
    default:
      note_focus_change(event->type, event->xfocus.detail);
      return True;
  }
}

// Releases of keys go to whichever window has the focus then, so the filter must hear when the
// game loses it; the server's note of the keys down comes with the focus when it returns.
void watch_focus() {
  const GLXDrawable window = glXGetCurrentDrawable();
  XWindowAttributes attributes;
  if (window == 0 || XGetWindowAttributes(display, window, &attributes) == 0) return;
  XSelectInput(display, window, attributes.your_event_mask | FocusChangeMask | KeymapStateMask);
}

void report_focus_change() {
  if (focus_handler == nullptr || (display != nullptr && XQLength(display) != 0)) return;
  if (focus_lost) {
    focus_lost = false;
    focus_handler(false);
  }
  if (focus_gained) {
    focus_gained = false;
    if (has_focus) focus_handler(true);
  }
}

const PolledInput no_polled_input{[] {}, [] { return INT_MAX; }};

// Until the connection or a stop signal has something, or the timeout (null: none) has passed;
// at once when events are already queued. Without a display the descriptor is -1, which poll
// ignores, as it ignores the stop signals' one before they are caught.
void wait_on(Display* connection, const timespec* timeout) {
  if (connection != nullptr && XPending(connection) != 0) return;
  pollfd sources[] = {{connection != nullptr ? ConnectionNumber(connection) : -1, POLLIN, 0},
                      {stop_signal_fd(), POLLIN, 0}};
  ppoll(sources, std::size(sources), timeout, nullptr);
}

}  // namespace

Backend<PolledInput> polled_input{no_polled_input};

// With detectable auto-repeat the server sends a held key as presses without releases, and the
// filter keeps only the first. The toolkit's own filter stays off: it asks the server whether a
// released key is down now, so when a release is read late and the key has been pressed again, it
// drops both the release and the new press.
void start_input_delivery() {
  display = glXGetCurrentDisplay();
  Bool supported = False;
  if (display == nullptr || !XkbSetDetectableAutoRepeat(display, True, &supported)) {
    glutIgnoreKeyRepeat(1);
    return;
  }
  for (const int type : {KeyPress, KeyRelease, FocusIn, FocusOut, KeymapNotify}) {
    xlib_conversion[type] = XESetWireToEvent(display, type, convert_and_filter);
  }
  watch_focus();
}

void wait_for_input(int timeout_us) {
  report_focus_change();
  if (polled_input->max_wait_us() < timeout_us) timeout_us = polled_input->max_wait_us();
  const timespec timeout{timeout_us / US_PER_S, static_cast<long>(timeout_us % US_PER_S) * NS_PER_US};
  wait_on(display, &timeout);
  polled_input->pump();
}

// The toolkit's own connection, also where input delivery was never started.
void wait_while_hidden() { wait_on(display != nullptr ? display : glXGetCurrentDisplay(), nullptr); }

void set_focus_handler(void (*handler)(bool focused)) { focus_handler = handler; }

// Focus passing to or from a window inside this one is no change for the game.
void note_focus_change(int x_event_type, int detail) {
  if (detail == NotifyInferior) return;
  if (x_event_type == FocusOut) {
    keys_down.reset();
    focus_lost = focus_lost || has_focus;
    has_focus = false;
  } else if (x_event_type == FocusIn) {
    focus_gained = focus_gained || !has_focus;
    has_focus = true;
  }
}

void take_keys_down(const char key_vector[32]) {
  for (unsigned keycode = 0; keycode < keys_down.size(); ++keycode) {
    keys_down.set(keycode, (key_vector[keycode / 8] >> (keycode % 8)) & 1);
  }
}

bool keep_key_event(int x_event_type, unsigned keycode) {
  if (keycode >= keys_down.size()) return true;
  if (x_event_type == KeyRelease) keys_down.reset(keycode);
  if (x_event_type != KeyPress) return true;
  if (keys_down.test(keycode)) return false;
  keys_down.set(keycode);
  return true;
}
