#include "flight/stage_scripts.h"

void setup_nav1() {}
void setup_nav2() {}
