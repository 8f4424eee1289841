#pragma once
// The stage title that fades at the start of NAV 1, the NAV-complete and the game-over banners,
// and the notice of an assisted flight under the last two.

void draw_stage_banner(double brightness);
void draw_nav_complete_banner();
void draw_game_over_banner();
// Under the game-over or the stage-end banner of a flight flown with an assist: it is not entered
// in the highscore table.
enum class AssistedNoticePlace { GAME_OVER, STAGE_END };
void draw_assisted_notice(AssistedNoticePlace place);
