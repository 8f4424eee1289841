#include "craft/banners.h"

void draw_nav_complete_banner(int) {}
void draw_stage_banner(double) {}
