#include "media/text.h"

void draw_text(float, float, int, const char*) {}
