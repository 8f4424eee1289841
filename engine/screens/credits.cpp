#include "screens/screens.h"

void draw_credits() {}
