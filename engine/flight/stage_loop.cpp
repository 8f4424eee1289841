#include "flight/stage_loop.h"

void run_nav1() {}
void run_nav2() {}
