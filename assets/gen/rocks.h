#pragma once
// Shaded rocks on transparent ground.

#include <cairo.h>
#include <cstdint>

// Draws one rock filling an ellipse of w x h pixels centred at (cx, cy).
void draw_rock(cairo_t* cr, double cx, double cy, double w, double h, uint64_t seed);
