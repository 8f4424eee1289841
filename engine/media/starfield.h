#pragma once
// 750 reddish stars: drifting left behind the menus, falling behind the flight screens.

#include "media/draw_list.h"

constexpr int STAR_COUNT = 750;
// A star moves depth / STAR_SPEED_DIVISOR screen units per frame.
constexpr double STAR_SPEED_DIVISOR = 50.0;
constexpr Colour STAR_COLOUR{0.7f, 0.5f, 0.5f};
constexpr float STAR_POINT_SIZE = 2.0f;

struct Star {
  double x;
  double y;
  double depth;
  bool operator==(const Star&) const = default;
};

// STAR_COUNT stars once init_starfield has run; positions carry over from screen to screen.
extern Star* stars;

// Seeds the game's generator from the time and scatters the stars (x, y, depth per star).
void init_starfield();
// Scatters the stars afresh from the game's generator as it stands (a recorded flight starts so).
void lay_out_stars();
// One frame of motion: left when vertical is 0, down otherwise; a star at or past the edge
// re-enters at exactly 1 on the same line.
void move_starfield(int vertical);
// The stars as one item of points, star k the item's point k.
void draw_starfield(DrawList& list);
