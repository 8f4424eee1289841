#pragma once
// One frame of play of a NAV (STATE_NAV1 or STATE_NAV2): the stage step, with what differs from
// NAV to NAV in the NAV's row.

#include "media/draw_list.h"

// The step's parts change the game or draw it, in the step's order; the drawing parts add to the
// list, and without one (nothing is drawn) they do not run.
void run_stage_step(int nav_state, DrawList* list);

// The lines the flight prints, each a tag of its own (DrawObject::FLIGHT_TEXT).
enum FlightLine {
  RAIDERS_LEFT_LINE,
  GAME_OVER_PLACE_LINE,
  ACCURACY_LINE,
  NO_DAMAGE_LINE,
  ACCURACY_BONUS_LINE,
  TOTAL_SCORE_LINE,
  STAGE_END_PLACE_LINE,
};

// The NAV-complete banner carries the ship off the top and the HUD frame out to the right, this
// far each frame.
constexpr double BANNER_SHIP_CLIMB = 0.018;
constexpr double BANNER_HUD_SLIDE = 0.005;

// Called every frame while the hull is gone: the ship's explosion, the raider sinking and the
// countdown of the game-over banner back to the menu, which records a score above 0. The banner
// itself is craft/banners.h's.
void run_game_over();
// A lost ship's flight under its game-over banner (in flight, or the quit prompt over it).
bool game_over_countdown_running();
// The countdown's end, also when the game ends before it: a score above 0 offered to the table,
// then back to the menu, which ends the flight.
void end_game_over();
// Every frame of a won NAV, under its banner: the ship flying off the top, the HUD frame out to
// the right and the countdown to next_state, the NAV that follows, or STATE_MAIN_MENU, which ends
// the flight with its score recorded.
void run_nav_complete_banner(int next_state);

// Share of the NAV's player shots that hit, in percent; 0 when none was fired.
double nav_accuracy();
