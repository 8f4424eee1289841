#pragma once
// The opening situation of each NAV of stage 1.

void setup_nav1();
void setup_nav2();
