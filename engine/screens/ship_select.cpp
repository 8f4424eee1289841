#include "screens/screens.h"

void draw_ship_select() {}
