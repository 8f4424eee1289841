#pragma once
// The game's window on the X desktop. It opens at the picture's size times the desktop's scale, and
// full screen is that window covering the monitor through the desktop's full-screen request (with
// no window manager: the screen's size at its origin), never a change of video mode.

// The desktop's scale: GDK_SCALE when it is a whole number of at least 1, else the Xft.dpi
// resource over 96 rounded down; at least 1. Either text may be null (not set).
int desktop_scale(const char* gdk_scale, const char* xft_dpi);

struct WindowSize {
  int w, h;
  bool operator==(const WindowSize&) const = default;
};
// The picture times the largest whole factor up to scale at which the window fits on the screen;
// the picture's own size when none does.
WindowSize first_window_size(int scale, int screen_w, int screen_h);

// Opens the window (its GL context current), full screen or at its first size.
void open_game_window(const char* title, bool full_screen);
// Window to full screen or back, for this run only (F11, Alt+Enter).
void toggle_full_screen();
