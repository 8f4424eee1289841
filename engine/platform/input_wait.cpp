#include "platform/input_wait.h"

#include <SDL2/SDL.h>
#include <poll.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <string_view>
#include <thread>

#include "platform/display_lost.h"
#include "platform/pad_events.h"
#include "platform/stop_signals.h"
#include "platform/window.h"

namespace {

constexpr int US_PER_MS = 1000;
constexpr int US_PER_S = 1000000;
constexpr int NS_PER_US = 1000;
// Wayland's own name for the display when WAYLAND_DISPLAY is not set.
constexpr const char* DEFAULT_WAYLAND_DISPLAY = "wayland-0";

void (*key_handler)(const KeyEvent&) = nullptr;
void (*focus_handler)(bool) = nullptr;
void (*resize_handler)(int, int) = nullptr;
void (*visibility_handler)(bool) = nullptr;
void (*expose_handler)() = nullptr;
void (*close_handler)() = nullptr;

// The player closed the window: the quit that follows is no display going away.
bool window_closed = false;
// The event the stop-signal watcher wakes the wait with; 0 until it runs.
Uint32 stop_event = 0;

const PolledInput no_polled_input{[] {}, [] { return INT_MAX; }};

void take(const SDL_Event& event);

bool events_running() { return SDL_WasInit(SDL_INIT_EVENTS) != 0; }

// SDL's wait sleeps on the display alone, so a stop signal reaches it as an event: a thread waits
// on the signals' descriptor and wakes the wait once the first has come.
void watch_stop_signals() {
  const int fd = stop_signal_fd();
  if (stop_event != 0 || fd < 0) return;
  stop_event = SDL_RegisterEvents(1);
  if (stop_event == static_cast<Uint32>(-1)) return;
  std::thread([fd, type = stop_event] {
    pollfd source{fd, POLLIN, 0};
    while (poll(&source, 1, -1) < 0 && errno == EINTR) continue;
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  }).detach();
}

// Until the window system's connection (-1: none) or a stop signal has something, for timeout_us
// (negative: however long).
void sleep_on(int connection, int timeout_us) {
  pollfd sources[] = {{connection, POLLIN, 0}, {stop_signal_fd(), POLLIN, 0}};
  const timespec timeout{timeout_us / US_PER_S, static_cast<long>(timeout_us % US_PER_S) * NS_PER_US};
  ppoll(sources, std::size(sources), timeout_us < 0 ? nullptr : &timeout, nullptr);
}

// While a pad is plugged in, SDL's own wait polls every millisecond (it has nothing to sleep on for
// the pads), which costs several per cent of a core; the game then sleeps on the connection itself
// and reads the pads when the polled input's limit runs out.
bool sdl_wait_polls() { return SDL_WasInit(SDL_INIT_JOYSTICK) != 0 && SDL_NumJoysticks() > 0; }

// Every event queued now taken; false when there was none.
bool take_queued() {
  SDL_Event event;
  if (SDL_PollEvent(&event) == 0) return false;
  take(event);
  take_pending_input();
  return true;
}

void take_key(const SDL_KeyboardEvent& event) {
  if (event.repeat != 0) return;
  const bool down = event.type == SDL_KEYDOWN;
  const Key key = key_of_toolkit(event.keysym.sym, event.keysym.scancode);
  if (key != Key::NONE && key_handler != nullptr) key_handler({key, down, (event.keysym.mod & KMOD_ALT) != 0});
}

void tell_visibility(bool visible) {
  if (visibility_handler != nullptr) visibility_handler(visible);
}

void take_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      if (focus_handler != nullptr) focus_handler(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      if (focus_handler != nullptr) focus_handler(false);
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
      int w = 0, h = 0;
      window_pixels(w, h);
      if (resize_handler != nullptr) resize_handler(w, h);
      break;
    }
    case SDL_WINDOWEVENT_EXPOSED:
      if (expose_handler != nullptr) expose_handler();
      break;
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      tell_visibility(true);
      break;
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_MINIMIZED:
      tell_visibility(false);
      break;
    case SDL_WINDOWEVENT_CLOSE:
      window_closed = true;
      if (close_handler != nullptr) close_handler();
      break;
  }
}

// The display's name as the window system's clients are given it.
const char* display_name() {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool wayland = driver != nullptr && std::string_view(driver) == "wayland";
  const char* name = std::getenv(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
  return name != nullptr ? name : wayland ? DEFAULT_WAYLAND_DISPLAY : "";
}

// A quit that no closed window came before: the display itself has gone (SDL says so for a
// Wayland compositor that ended; a lost X server ends the game through Xlib's handler instead).
void take_quit() {
  if (window_closed) return;
  end_on_display_lost(display_name());
  window_closed = true;
  if (close_handler != nullptr) close_handler();
}

void take(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      take_key(event.key);
      break;
    case SDL_WINDOWEVENT:
      take_window_event(event.window);
      break;
    case SDL_QUIT:
      take_quit();
      break;
    default:
      take_pad_event(event);
      break;
  }
}

}  // namespace

Backend<PolledInput> polled_input{no_polled_input};

// SDL counts its waits in whole milliseconds: a wait under one takes what is queued, then sleeps
// on the connection and the signals.
void wait_for_input(int timeout_us) {
  if (polled_input->max_wait_us() < timeout_us) timeout_us = polled_input->max_wait_us();
  if (!events_running()) {
    sleep_on(-1, timeout_us);
  } else if (const int timeout_ms = timeout_us / US_PER_MS; timeout_ms == 0 || sdl_wait_polls()) {
    watch_stop_signals();
    if (!take_queued()) {
      sleep_on(window_system_fd(), timeout_us);
      take_queued();
    }
  } else {
    watch_stop_signals();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeout_ms) != 0) {
      take(event);
      take_pending_input();
    }
  }
  polled_input->pump();
}

void wait_while_hidden() {
  if (!events_running()) {
    sleep_on(-1, -1);
    return;
  }
  watch_stop_signals();
  if (sdl_wait_polls()) {
    if (!take_queued()) {
      sleep_on(window_system_fd(), -1);
      take_queued();
    }
    return;
  }
  SDL_Event event;
  if (SDL_WaitEvent(&event) != 0) {
    take(event);
    take_pending_input();
  }
}

void take_pending_input() {
  if (!events_running()) return;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) take(event);
}

void set_key_handler(void (*handler)(const KeyEvent&)) { key_handler = handler; }
void set_focus_handler(void (*handler)(bool)) { focus_handler = handler; }
void set_resize_handler(void (*handler)(int, int)) { resize_handler = handler; }
void set_visibility_handler(void (*handler)(bool)) { visibility_handler = handler; }
void set_expose_handler(void (*handler)()) { expose_handler = handler; }
void set_close_handler(void (*handler)()) { close_handler = handler; }
