#include "screens/screens.h"

void draw_settings_menu() {}
