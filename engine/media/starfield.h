#pragma once
// 750 reddish stars: drifting left behind the menus, falling behind the flight screens.

constexpr int STAR_COUNT = 750;

struct Star {
  double x;
  double y;
  double depth;
};

extern Star* stars;

void init_starfield();
void draw_starfield(int vertical);
