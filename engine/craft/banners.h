#pragma once
// The stage title that fades at the start of NAV 1, and the NAV-complete banner.

void draw_stage_banner(double brightness);
// next_state: the NAV that follows, or STATE_MAIN_MENU when the flight ends with the highscore.
void draw_nav_complete_banner(int next_state);
