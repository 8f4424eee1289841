#pragma once
// One frame of play of each NAV.

void run_nav1();
void run_nav2();

// Share of the NAV's player shots that hit, in percent; 0 when none was fired.
double nav_accuracy();
