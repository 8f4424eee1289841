#pragma once
// The picture and the window it is shown in. Every frame is drawn into an 800x600 picture of its
// own (an offscreen framebuffer with a depth buffer), then shown in the window scaled by one
// factor for both axes, centred, with black bars where the aspects differ: whole-number factors
// pixel for pixel, others smoothed; scaled by the X server where it can (platform/server_scaling.h),
// else by the renderer. At factor 1 the frame is drawn straight into the window, centred: the same
// pixels without the copy.

#include "platform/server_scaling.h"

constexpr int PICTURE_W = 800;
constexpr int PICTURE_H = 600;

// Where the picture lands in a window.
PictureArea fit_picture(int window_w, int window_h);

// Takes the window's size; its GL context is current. The picture is made when the window first
// differs from its size. Without framebuffer objects the picture is drawn straight into the
// window at its own size, centred.
void init_picture();
// The window's new size in pixels.
void on_reshape(int width, int height);
// Sends the drawing of a frame into the picture.
void begin_picture();
// Waits until the picture is drawn: a renderer works on after the calls that draw return (a
// software renderer does the bulk of its work only then).
void finish_picture();
// Shows the picture in the window (again, when no frame was drawn since); drawing goes to the
// window afterwards.
void show_picture();
// The last picture was shown by the window's swap, which waits for the display's refresh where
// the swap interval asks it to; not when the X server showed it.
bool shown_by_swap();
