#pragma once
// The game's window. It opens at the picture's size times the desktop's scale, as far as it fits
// on the monitor; full screen is that window covering the monitor (platform/window.h).

struct WindowSize {
  int w, h;
  bool operator==(const WindowSize&) const = default;
};
// The picture times the largest whole factor up to scale at which the window fits on the screen;
// on a screen smaller than the picture, the largest size of the picture's shape that fits; the
// picture's own size when the screen's size is not known.
WindowSize first_window_size(int scale, int screen_w, int screen_h);

// Opens the window (its GL context current), full screen or at its first size; false when there
// is no display to open it on.
bool open_game_window(const char* title, bool full_screen);
// Window to full screen or back, for this run only (F11, Alt+Enter).
void toggle_full_screen();
