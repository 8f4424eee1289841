#pragma once
// The game's window on the X desktop: what the desktop tells before the window opens (the screen's
// size, its scale), and full screen as the window covering the monitor through the desktop's
// full-screen request (with no window manager: the screen's size at its origin), never a change of
// video mode.

struct Desktop {
  int screen_w = 0;  // 0: no display to ask
  int screen_h = 0;
  int scale = 1;
};
// Read through a connection of its own: the toolkit's is not reachable before its window exists,
// and the window must open at the desktop's scale.
Desktop read_desktop();

// The desktop's scale: GDK_SCALE when it is a whole number of at least 1, else the Xft.dpi
// resource over 96 rounded down; at least 1. Either text may be null (not set).
int desktop_scale(const char* gdk_scale, const char* xft_dpi);

// The window whose GL context is current, just opened, becomes the one put to full screen and back.
void manage_window();
// Full screen or back to the window's own size and place.
void set_full_screen(bool full);
bool is_full_screen();
