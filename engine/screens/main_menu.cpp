#include "screens/screens.h"

void draw_main_menu() {}
