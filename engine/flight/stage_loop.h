#pragma once
// One frame of play of each NAV.

void run_nav1();
void run_nav2();
