#include "media/starfield.h"

Star* stars = nullptr;

void init_starfield() {}
void draw_starfield(int) {}
