#pragma once
// The GL drawer: a tick's list (media/draw_list.h) drawn into the current GL context. Besides the
// loading of pictures, it is the one place the game's pictures reach OpenGL.

#include "media/draw_list.h"

// The fixed state every frame draws with: the 0..1 screen with its origin at the bottom left, the
// depth test (every item at one depth, so the first drawn at a pixel stays in front), blending by
// the picture's alpha and texels of alpha 0.1 or less discarded.
void set_up_drawing();
// Clears colour and depth and draws the list.
void draw_frame(const DrawList& list);
// Draws the list's items in order over what the frame holds already.
void draw_items(const DrawList& list);
