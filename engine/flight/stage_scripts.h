#pragma once
// The opening situation of each NAV of stage 1.

void setup_nav1();
void setup_nav2();
// The fastest a rock of either NAV falls at its start.
double fastest_starting_rock();
