#include "craft/gharn.h"

const double GHARN_SPEEDS[GHARN_SPEED_COUNT] = {0.010, 0.012, 0.014, 0.016, 0.018, 0.020, 0.022, 0.024, 0.026, 0.028};

double gharn_x = 0, gharn_y = 0, gharn_speed = 0, gharn_w = 0, gharn_h = 0;
int gharn_hull_max = 0, gharn_hull = 0, gharn_active = 0, gharn_gun = 0, gharn_heading_left = 0, gharn_fire_counter = 0;

void init_gharn(double, double, int) {}
void move_gharn() {}
void draw_gharn() {}
void gharn_fire(int) {}
void reset_gharn_state() {}
