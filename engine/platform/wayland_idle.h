#pragma once
// The compositor's idle inhibitor for the game's Wayland window, held and let go by the game
// itself through the compositor's idle-inhibit protocol: SDL 2.26 makes one when its window opens
// and never lets it go without a desktop service's cookie, so the screen would never sleep while
// the game runs, menus included.

struct wl_display;
struct wl_surface;

// Looks for the compositor's idle-inhibit manager on the window's connection; false when it
// offers none (then SDL's own screen saver calls remain). Nothing is held yet.
bool open_wayland_idle(wl_display* display, wl_surface* surface);
// Whether open_wayland_idle found the manager, until close_wayland_idle.
bool wayland_idle_open();
// True: the compositor keeps the screen awake while the window shows; false: it may sleep again.
void hold_wayland_idle(bool hold);
// Lets everything go, before the window and its connection are gone.
void close_wayland_idle();
