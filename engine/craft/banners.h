#pragma once
// The stage title that fades at the start of NAV 1, the NAV-complete and the game-over banners,
// and the notice of an assisted flight under the last two.

#include "media/draw_list.h"

// The banners' tags (DrawObject::BANNER), the quit prompt's question among them.
enum FlightBanner {
  STAGE_TITLE_BANNER,
  NAV_COMPLETE_BANNER,
  GAME_OVER_BANNER,
  QUIT_QUESTION_BANNER,
  ASSISTED_NOTICE_BANNER,
};

void draw_stage_banner(DrawList& list, double brightness);
void draw_nav_complete_banner(DrawList& list);
void draw_game_over_banner(DrawList& list);
// Under the game-over or the stage-end banner of a flight flown with an assist: it is not entered
// in the highscore table.
enum class AssistedNoticePlace { GAME_OVER, STAGE_END };
void draw_assisted_notice(DrawList& list, AssistedNoticePlace place);
