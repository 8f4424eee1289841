#include "screens/screens.h"

void draw_stage_select() {}
