#pragma once
// The offscreen picture shown in an X11 window by the X server (its Render extension) rather than
// by a software renderer, which takes 8 to 15 milliseconds to scale a picture to a 1920x1080
// screen (measured with Mesa's llvmpipe); the server's pixel library takes a fraction of that.
// The game's process only reads the picture back (800x600 pixels) and hands it over through
// shared memory. A graphics card scales it itself; so does the renderer where the server cannot
// (Wayland, a screen without a 24-bit visual).

// Where the picture lands in a window: columns and rows from the window's bottom left.
struct PictureArea {
  int x, y, w, h;
  bool sharp;  // a whole-number factor: each picture pixel becomes a square of window pixels
  bool operator==(const PictureArea&) const = default;
};

// Sets up the showing of a picture of picture_w x picture_h pixels in the window whose GL context
// is current; false where it is no X11 window, or the server lacks the Render extension or a
// 24-bit visual.
bool start_server_scaling(int picture_w, int picture_h);
// Reads the picture from the framebuffer bound for reading and has the server show it at `area`
// of the window (rows from the bottom), with black bars around it.
void show_scaled(const PictureArea& area, int window_w, int window_h);
