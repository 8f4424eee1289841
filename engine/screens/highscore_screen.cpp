#include "screens/screens.h"

void draw_highscore_screen() {}
