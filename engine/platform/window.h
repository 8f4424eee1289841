#pragma once
// The game's window and its OpenGL context, through SDL's video: an X11 window by default, a
// Wayland one with SDL_VIDEODRIVER=wayland. The context is the compatibility profile the game
// draws with, double buffered, with a depth buffer. Full screen is the window covering its
// monitor at the desktop's own resolution, never a change of video mode. The pointer is hidden
// over the window. Task bars know the window by the name VYA (its X class, its Wayland app id).

struct Desktop {
  int screen_w = 0;  // 0: no display to ask
  int screen_h = 0;
  // The desktop's scale as the game applies it itself; 1 where the window system scales the
  // window (Wayland: the window's pixels are its size times the monitor's scale).
  int scale = 1;
};
// The monitor the window opens on, before it opens (the video is started here).
Desktop read_desktop();

// The desktop's scale on X11: GDK_SCALE when it is a whole number of at least 1, else the Xft.dpi
// resource over 96 rounded down; at least 1. Either text may be null (not set).
int desktop_scale(const char* gdk_scale, const char* xft_dpi);

// Opens the window at w x h (in the window system's units) with its GL context current, full
// screen or not, frames shown as soon as they are drawn (no wait for the display's refresh).
// False, with one line on standard error, when there is no display to open it on.
bool open_window(const char* title, int w, int h, bool full_screen);
// The window's icon: w x h pixels of 4 bytes (R, G, B, A), rows from the bottom up.
void set_window_icon(const unsigned char* rgba, int w, int h);
// The window's size in pixels; the picture's size before the window opens.
void window_pixels(int& w, int& h);
// The descriptor the window system's events arrive on (the X or Wayland connection); -1 without a
// window.
int window_system_fd();
// Shows the frame drawn into the window's back buffer.
void swap_window();
// 0: every frame shown at once; 1: each at the display's next refresh; -1: at the next refresh,
// or at once when it came too late for it (adaptive). False where the driver cannot do it.
bool set_swap_interval(int interval);
// The refresh rate of the monitor the window stands on, in hertz; 0 when the window system does
// not say (a virtual X server).
int display_refresh_hz();
// Full screen or back to the window's own size and place.
void set_full_screen(bool full);
bool is_full_screen();
// True: the screen saver and the desktop's idle lock are held off; false: allowed again.
void keep_screen_awake(bool awake);
// The window and its context gone, the video stopped (at exit, before the renderer's own objects
// are destroyed).
void close_window();
