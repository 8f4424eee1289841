#include "screens/screens.h"

void draw_quit_prompt() {}
