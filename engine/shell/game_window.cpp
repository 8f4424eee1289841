#include "shell/game_window.h"

#include <GL/freeglut.h>

#include <algorithm>

#include "platform/desktop_window.h"
#include "shell/display.h"

WindowSize first_window_size(int scale, int screen_w, int screen_h) {
  const int factor = std::max(1, std::min({scale, screen_w / PICTURE_W, screen_h / PICTURE_H}));
  return {PICTURE_W * factor, PICTURE_H * factor};
}

// The window always opens as a window first: the full-screen request is for a window the window
// manager already has, and without one the window's own place is kept for the way back.
void open_game_window(const char* title, bool full_screen) {
  const Desktop desktop = read_desktop();
  const WindowSize size = first_window_size(desktop.scale, desktop.screen_w, desktop.screen_h);
  glutInitWindowSize(size.w, size.h);
  glutCreateWindow(title);
  manage_window();
  set_full_screen(full_screen);
}

void toggle_full_screen() { set_full_screen(!is_full_screen()); }
