#pragma once
// The four craft seen from above, nose up, drawn as cairo paths in a unit box.

#include "draw.h"

enum ShipArt { ART_SARUNE, ART_MORRASK, ART_TESSALINE, ART_GHARN };

struct ShipPalette {
  Rgb light, dark, outline, accent, glass, engine, lamp;
};

// Light neutral hulls for the flight pictures, which the game tints per ship.
ShipPalette flight_palette(int art);
// Each fighter in its own colours, for the large pictures of the ship selection.
ShipPalette showcase_palette(int art);

// Draws the craft centred at (cx, cy) filling a square of side `size` pixels.
void draw_ship(cairo_t* cr, int art, double cx, double cy, double size, const ShipPalette& pal);
