#pragma once
// The Gharn raider of the second NAV.

#include "media/draw_list.h"

constexpr int GHARN_SPEED_COUNT = 10;
extern const double GHARN_SPEEDS[GHARN_SPEED_COUNT];

// It sinks at a fifth of its sideways speed.
constexpr double GHARN_SINK_DIVISOR = 5.0;

// Two random draws, speed then gun. The heading and fire counter carry over from the last raider.
void init_gharn(double x, double y, int column_offset);
void move_gharn();
void draw_gharn(DrawList& list);
void gharn_fire(int gun);
