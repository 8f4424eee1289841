/*
 * Draws the cockpit panel from the state of the ship, the flight and the stage, and keeps the time
 * of the flight message and the slide of the frame. draw_hud only reads that state; advance_hud
 * changes it and belongs after the drawing, so that a frame is shown before it is counted. Both
 * depend on flight.hud_offset: the instruments appear, and the message's time runs, only while it
 * is exactly 0.
 */
#include "craft/hud.h"

#include <cstdio>
#include <iterator>
#include <limits>

#include "craft/guns.h"
#include "craft/hud_layout.h"
#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "media/text.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::ship;
using vya::stage;

namespace {

// Bound of the last row in each colour table. Every finite ratio reaches it, even a negative one,
// so the search in ratio_colour stops inside the table.
constexpr double LOWEST_RATIO = std::numeric_limits<double>::lowest();
constexpr Colour FRAME_COLOUR[PLAYER_SHIP_TYPE_COUNT] = {{0.2f, 0.7f, 0.2f}, {0.9f, 0.7f, 0.1f}, {0.7f, 0.2f, 0.2f}};

// A colour chosen by a ratio: the first row whose bound the ratio reaches.
struct RatioColour {
  double at_least;
  Colour colour;
};
// Highest bound first: a ratio of 0.45 misses 0.6 and takes the row of 0.3.
constexpr RatioColour ENERGY_BAR_COLOURS[] = {
    {0.6, {0.5f, 0.5f, 0.3f}}, {0.3, {0.8f, 0.5f, 0.3f}}, {LOWEST_RATIO, {0.7f, 0.3f, 0.3f}}};
constexpr RatioColour ICON_COLOURS[] = {{0.7, {0.5f, 0.3f, 0.3f}},
                                        {0.5, {0.65f, 0.2f, 0.2f}},
                                        {0.3, {0.8f, 0.15f, 0.15f}},
                                        {LOWEST_RATIO, {1.0f, 0.1f, 0.1f}}};
constexpr Colour LOST_ICON_COLOUR = {0.1f, 0.1f, 0.1f};

constexpr const char* DAMAGE_FORMAT = "dmg:           %d%%";
constexpr const char* PERCENT_FORMAT = "%d%%";
constexpr const char* NO_MISSILES_TEXT = "No Missiles";
// The two gun lines by mode; an empty second line is not drawn.
constexpr const char* GUN_LINE_1[GUN_MODE_COUNT] = {"Laser Guns", "Ion Guns", "Neutron Guns", "Laser Guns",
                                                    "Laser Guns"};
// Must stay an empty string, not null, for single-gun modes, because the first character is read
// to decide whether to draw.
constexpr const char* GUN_LINE_2[GUN_MODE_COUNT] = {"", "", "", "Ion Guns", "Neutron Guns"};

// Shield pips: up to three lines per side, shorter outward, one for each threshold passed.
constexpr int PIP_THRESHOLDS[] = {10, 100, 200};
constexpr int PIP_COUNT = 3;
struct Line {
  double x1, y1, x2, y2;
};
// Drawn in the order left, right, front, rear.
struct SidePips {
  // An index into ship.shield, which starts at 0, not a side code, which starts at 1.
  int side_index;
  Line lines[PIP_COUNT];
};
// Side codes turned into shield indexes.
constexpr int FRONT = SIDE_FRONT - 1, REAR = SIDE_REAR - 1, LEFT = SIDE_LEFT - 1, RIGHT = SIDE_RIGHT - 1;
constexpr SidePips SHIELD_PIPS[SIDE_COUNT] = {
    {LEFT, {{0.9, 0.26, 0.9, 0.32}, {0.895, 0.27, 0.895, 0.31}, {0.89, 0.28, 0.89, 0.3}}},
    {RIGHT, {{0.975, 0.26, 0.975, 0.32}, {0.98, 0.27, 0.98, 0.31}, {0.985, 0.28, 0.985, 0.3}}},
    {FRONT, {{0.907, 0.34, 0.967, 0.34}, {0.917, 0.345, 0.957, 0.345}, {0.927, 0.35, 0.947, 0.35}}},
    {REAR, {{0.907, 0.24, 0.967, 0.24}, {0.917, 0.235, 0.957, 0.235}, {0.927, 0.23, 0.947, 0.23}}},
};

// HUD_SHIELD_AT takes its size from its entries, so a missing one would otherwise be read past the
// end in draw_ship_readouts.
static_assert(std::size(HUD_SHIELD_AT) == SIDE_COUNT);

constexpr Colour PIP_COLOUR = WHITE;
constexpr Colour PROGRESS_COLOUR = {1.0f, 0.3f, 0.3f};
constexpr Colour MAP_COLOUR = {0.8f, 0.8f, 0.8f};

// Has no end test of its own: a table passed here must close with a LOWEST_RATIO row.
Colour ratio_colour(const RatioColour* table, double ratio) {
  while (ratio < table->at_least) ++table;
  return table->colour;
}

// Taking the value as a double keeps the integer hull from being divided as an integer. A maximum
// of 0 gives 0. The result is not clamped.
double ratio_of(double value, int max) { return max > 0 ? value / max : 0.0; }

DrawTag readout(int which) { return {DrawObject::HUD_READOUT, which}; }

// Every line of the HUD is white.
void print(DrawList& list, int which, HudPoint at, int font, const char* text) {
  add_text(list, readout(which), static_cast<float>(at.x), static_cast<float>(at.y), font, WHITE, text);
}

// The fraction is cut, not rounded: 0.999 prints as 99%. The format must hold exactly one %d.
void print_percent(DrawList& list, int which, HudPoint at, const char* format, double fraction) {
  char text[FLIGHT_MESSAGE_SIZE];
  std::snprintf(text, sizeof text, format, static_cast<int>(fraction * 100.0));
  print(list, which, at, FONT_HELVETICA_10, text);
}

void draw_score_and_message(DrawList& list) {
  char text[FLIGHT_MESSAGE_SIZE];
  std::snprintf(text, sizeof text, "%d", flight.score);
  print(list, HUD_SCORE, HUD_SCORE_AT, FONT_HELVETICA_12, text);
  // The text stays in the buffer after its time is up; the timer alone decides whether it is
  // shown.
  if (flight.flight_message_timer > 0) {
    print(list, HUD_MESSAGE, HUD_MESSAGE_AT, FONT_HELVETICA_12, flight.flight_message);
  }
}

void draw_ship_readouts(DrawList& list, double energy_ratio) {
  // The share of the hull that is lost: 70 of 80 points left gives 0.125 and prints 12%.
  print_percent(list, HUD_DAMAGE, HUD_DAMAGE_AT, DAMAGE_FORMAT, 1.0 - ratio_of(ship.hull, ship.hull_max));
  for (int k = 0; k < SIDE_COUNT; ++k) {
    const double s = ship.shield[k];
    // A broken shield prints nothing while it climbs from -1 back to 0.
    if (s > 0) {
      // Adding k works because the four shield tags follow each other in the same order as the
      // shield indexes.
      print_percent(list, HUD_SHIELD_FRONT + k, HUD_SHIELD_AT[k], PERCENT_FORMAT, ratio_of(s, ship.shield_max[k]));
    }
  }
  print_percent(list, HUD_ENERGY, HUD_ENERGY_AT, PERCENT_FORMAT, energy_ratio);
  // A mode outside the tables falls back to the laser text instead of reading past them.
  const int mode = flight.gun_mode >= 0 && flight.gun_mode < GUN_MODE_COUNT ? flight.gun_mode : GUN_LASER;
  print(list, HUD_GUN_LINE_1, HUD_GUN_LINE_1_AT, FONT_HELVETICA_10, GUN_LINE_1[mode]);
  if (GUN_LINE_2[mode][0] != '\0') print(list, HUD_GUN_LINE_2, HUD_GUN_LINE_2_AT, FONT_HELVETICA_10, GUN_LINE_2[mode]);
  print(list, HUD_MISSILES, HUD_MISSILES_AT, FONT_HELVETICA_10, NO_MISSILES_TEXT);
}

// Carries no tag or colour: it relies on the begin_lines called before it.
void add_line(DrawList& list, const Line& l) {
  add_point(list, l.x1, l.y1);
  add_point(list, l.x2, l.y2);
}

void draw_shield_pips(DrawList& list) {
  begin_lines(list, readout(HUD_SHIELD_PIPS), PIP_COLOUR);
  for (const SidePips& side : SHIELD_PIPS) {
    for (int i = 0; i < PIP_COUNT; ++i) {
      // The thresholds are shield points, not percent, and must be exceeded. A full shield of 200
      // lights two pips, since 200 is not above 200; one of 220 or 280 lights all three.
      if (ship.shield[side.side_index] > PIP_THRESHOLDS[i]) add_line(list, side.lines[i]);
    }
  }
}

void draw_progress_bar(DrawList& list) {
  // The height is a double, so the frame count is scaled without integer division. Halfway through
  // the clock the top is 0.455 + 0.095 = 0.55.
  const double top = HUD_PROGRESS_BOTTOM + HUD_PROGRESS_HEIGHT * stage.nav_frame / NAV1_FRAMES;
  begin_lines(list, readout(HUD_PROGRESS), PROGRESS_COLOUR);
  for (double x : {HUD_PROGRESS_RIGHT, HUD_PROGRESS_LEFT}) add_line(list, {x, HUD_PROGRESS_BOTTOM, x, top});
}

void draw_energy_bar(DrawList& list, double energy_ratio) {
  // Half the energy puts the right edge at 0.875 + 0.06 = 0.935. The ratio is of the undamaged
  // maximum, so a damaged hull, which caps the energy, also keeps the bar short.
  add_plain_quad(list, readout(HUD_ENERGY_BAR), ratio_colour(ENERGY_BAR_COLOURS, energy_ratio),
                 {HUD_ENERGY_BAR_LEFT, HUD_ENERGY_BAR_BOTTOM, HUD_ENERGY_BAR_LEFT + HUD_ENERGY_BAR_WIDTH * energy_ratio,
                  HUD_ENERGY_BAR_TOP});
}

void draw_ship_icon(DrawList& list) {
  // The table turns to a stronger red as the hull goes; a lost ship is nearly black whatever its
  // hull says.
  const Colour c =
      flight.game_over != 0 ? LOST_ICON_COLOUR : ratio_colour(ICON_COLOURS, ratio_of(ship.hull, ship.hull_max));
  const double right = HUD_ICON_AT.x + ship.player_w / SCREEN_W_PX;
  const double top = HUD_ICON_AT.y + ship.player_h / SCREEN_H_PX;
  add_picture(list, readout(HUD_SHIP_ICON), TEX_FIGHTER_0 + player_ship_type(), c,
              {HUD_ICON_AT.x, HUD_ICON_AT.y, right, top});
}

// Everything inside the frame; shown only while the frame stands in its place.
void draw_instruments(DrawList& list, double energy_ratio) {
  draw_score_and_message(list);
  // After the game is over the ship's own gauges are left out, while score, message, progress,
  // icon and map stay.
  if (flight.game_over == 0) {
    draw_ship_readouts(list, energy_ratio);
    draw_shield_pips(list);
  }
  draw_progress_bar(list);
  if (flight.game_over == 0) draw_energy_bar(list, energy_ratio);
  draw_ship_icon(list);
  add_picture(list, readout(HUD_NAV_MAP), TEX_NAV_MAP, MAP_COLOUR,
              {HUD_MAP_LEFT, HUD_MAP_BOTTOM, HUD_MAP_RIGHT, HUD_MAP_TOP});
}

}  // namespace

// The slide runs a hair below 0 on its last step; the step after puts the frame exactly in place.
double slid_hud_offset() {
  // Once the NAV is won the offset is passed through unchanged, so this slide does not pull
  // against the banner's.
  if (progress.nav_complete != 0) return flight.hud_offset;
  // Returns a plain 0 at the end because the offset is compared with 0 exactly elsewhere; a tiny
  // remainder would keep the instruments hidden.
  return flight.hud_offset > 0 ? flight.hud_offset - HUD_SLIDE_STEP : 0;
}

// The message's time runs only while it is shown, once the frame stands in place.
void advance_hud() {
  // Tests the offset the frame was drawn with, before the slide changes it. In the other order a
  // message would lose a frame of its time before it was first shown.
  if (flight.hud_offset == 0 && flight.flight_message_timer > 0) flight.flight_message_timer -= 1;
  flight.hud_offset = slid_hud_offset();
}

void draw_hud(DrawList& list) {
  const double energy_ratio = ratio_of(ship.gun_energy, ship.gun_energy_max);
  // Score and message are hidden as well while the frame is sliding.
  if (flight.hud_offset == 0) draw_instruments(list, energy_ratio);
  // The offset goes on both edges, so the picture moves without being stretched.
  add_picture(list, {DrawObject::HUD_FRAME}, TEX_HUD, FRAME_COLOUR[player_ship_type()],
              {HUD_FRAME_LEFT + flight.hud_offset, 0.0, HUD_FRAME_RIGHT + flight.hud_offset, 1.0});
}

void show_flight_message(const char* text, int frames) {
  // The text goes in as an argument, so a percent sign in it is printed as it is. It must not
  // point into flight_message itself, as snprintf does not allow source and target to overlap.
  std::snprintf(flight.flight_message, sizeof flight.flight_message, "%s", text);
  // With 0 or fewer frames the new message is not shown.
  flight.flight_message_timer = frames;
}
