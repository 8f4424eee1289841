/*
 * Sizes the game's window from the desktop, opens it and switches it to full screen and back. The
 * desktop is read first because the size depends on it, and the icon is set only once a window
 * exists; an icon that fails is reported and the game goes on.
 */
#include "shell/game_window.h"

#include <GL/gl.h>

#include <algorithm>

#include "media/asset_names.h"
#include "media/tga.h"
#include "platform/window.h"
#include "shell/display.h"

namespace {

// Task bars and window switchers show it; without it the window keeps the window system's.
void show_window_icon() {
  TgaImage icon;
  int result = read_tga_picture(WINDOW_ICON_PICTURE, &icon);
  // set_window_icon gets no pixel format, so a picture loaded without alpha counts as a failure
  // here.
  if (result == TGA_LOADED && icon.format != GL_RGBA) result = TGA_ERR_DEPTH;
  if (result == TGA_LOADED) {
    set_window_icon(icon.pixels.get(), icon.width, icon.height);
    return;
  }
  report_picture_not_loaded(WINDOW_ICON_PICTURE, result);
}

}  // namespace

WindowSize first_window_size(int scale, int screen_w, int screen_h) {
  if (screen_w <= 0 || screen_h <= 0) return {PICTURE_W, PICTURE_H};
  // The tightest limit wins: at scale 3, a screen holding the picture twice across and once down
  // gives 1; 0 means it does not fit.
  const int factor = std::min({scale, screen_w / PICTURE_W, screen_h / PICTURE_H});
  if (factor >= 1) return {PICTURE_W * factor, PICTURE_H * factor};
  // Rounded down, so the window never reaches past the screen.
  if (static_cast<long>(screen_w) * PICTURE_H <= static_cast<long>(screen_h) * PICTURE_W)
    return {screen_w, static_cast<int>(static_cast<long>(screen_w) * PICTURE_H / PICTURE_W)};
  return {static_cast<int>(static_cast<long>(screen_h) * PICTURE_W / PICTURE_H), screen_h};
}

bool open_game_window(const char* title, bool full_screen) {
  const Desktop desktop = read_desktop();
  const WindowSize size = first_window_size(desktop.scale, desktop.screen_w, desktop.screen_h);
  if (!open_window(title, size.w, size.h, full_screen)) return false;
  show_window_icon();
  return true;
}

void toggle_full_screen() { set_full_screen(!is_full_screen()); }
