#pragma once
// The stage title that fades at the start of NAV 1, and the NAV-complete banner.

// The NAV-complete banner carries the ship off the top and the HUD frame out to the right.
constexpr double BANNER_SHIP_CLIMB = 0.018;
constexpr double BANNER_HUD_SLIDE = 0.005;

void draw_stage_banner(double brightness);
// next_state: the NAV that follows, or STATE_MAIN_MENU when the flight ends with the highscore.
void draw_nav_complete_banner(int next_state);
