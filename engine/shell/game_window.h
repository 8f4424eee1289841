#pragma once
// The game's window. It opens at the picture's size times the desktop's scale; full screen is that
// window covering the monitor (platform/desktop_window.h).

struct WindowSize {
  int w, h;
  bool operator==(const WindowSize&) const = default;
};
// The picture times the largest whole factor up to scale at which the window fits on the screen;
// the picture's own size when none does (or the screen's size is not known).
WindowSize first_window_size(int scale, int screen_w, int screen_h);

// Opens the window (its GL context current), full screen or at its first size.
void open_game_window(const char* title, bool full_screen);
// Window to full screen or back, for this run only (F11, Alt+Enter).
void toggle_full_screen();
