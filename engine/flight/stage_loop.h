#pragma once
// One frame of play of each NAV.

void run_nav1();
void run_nav2();

// Called every frame while the hull is gone: the ship's explosion, the game-over banner and the
// countdown back to the menu, which records a score above 0.
void run_game_over();
// Every frame of a won NAV: the banner, the ship flying off the top, the HUD frame out to the right
// and the countdown to next_state, the NAV that follows, or STATE_MAIN_MENU, which ends the flight
// with its score recorded.
void run_nav_complete_banner(int next_state);

// Share of the NAV's player shots that hit, in percent; 0 when none was fired.
double nav_accuracy();
