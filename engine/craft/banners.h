#pragma once
// The stage title that fades at the start of NAV 1, the NAV-complete and the game-over banners.

void draw_stage_banner(double brightness);
void draw_nav_complete_banner();
void draw_game_over_banner();
