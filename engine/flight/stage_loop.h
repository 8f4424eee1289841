#pragma once
// One frame of play of a NAV (STATE_NAV1 or STATE_NAV2): the stage step, with what differs from
// NAV to NAV in the NAV's row.
void run_stage_step(int nav_state);

// Called every frame while the hull is gone: the ship's explosion, the game-over banner and the
// countdown back to the menu, which records a score above 0.
void run_game_over();
// Every frame of a won NAV: the banner, the ship flying off the top, the HUD frame out to the right
// and the countdown to next_state, the NAV that follows, or STATE_MAIN_MENU, which ends the flight
// with its score recorded.
void run_nav_complete_banner(int next_state);

// Share of the NAV's player shots that hit, in percent; 0 when none was fired.
double nav_accuracy();
