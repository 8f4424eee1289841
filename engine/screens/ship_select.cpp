/*
 * Adds the chosen ship's large picture and name, a heading and two hint lines to the draw list,
 * reading the choice from run.selected_ship without changing it.
 */
#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "media/text.h"
#include "screens/screen_draw.h"
#include "screens/screens.h"
#include "state/run.h"

using vya::run;

namespace {

constexpr ScreenRect BIG_SHIP_RECT{0.18, 0.29, 0.82, 0.71};
constexpr ScreenRect NAME_CAPTION_RECT{0.18, 0.10, 0.82, 0.21};
constexpr ScreenRect HEADING_RECT{0.18, 0.85, 0.82, 0.91};

struct HintLine {
  float x, y;
  const char* text;
};
constexpr HintLine HINT_LINES[] = {
    {0.22f, 0.035f,
     "Use the left and right arrow key to cycle through available ships. "
     "Press [enter] to select the current ship"},
    {0.37f, 0.02f, "Press [esc] to return back to the main menu."},
};

enum ShipSelectPicture { BIG_SHIP, NAME_CAPTION, HEADING };

}  // namespace

// Everything in the warm tint.
void draw_ship_select(DrawList& list) {
  // The index is added straight to the first texture of each run, so ship 2 takes TEX_BIG_SHIP_0 +
  // 2. An index out of range would pick an unrelated texture; instead only the heading and hints
  // appear.
  if (run.selected_ship >= 0 && run.selected_ship < SELECTABLE_SHIP_COUNT) {
    add_picture(list, own_picture(BIG_SHIP), TEX_BIG_SHIP_0 + run.selected_ship, WARM_TINT, BIG_SHIP_RECT);
    add_picture(list, own_picture(NAME_CAPTION), TEX_SHIP_NAME_0 + run.selected_ship, WARM_TINT, NAME_CAPTION_RECT);
  }
  add_picture(list, own_picture(HEADING), TEX_SELECT_SHIP_HEADING, WARM_TINT, HEADING_RECT);
  int line_number = 0;
  for (const HintLine& line : HINT_LINES) {
    add_text(list, own_line(line_number++), line.x, line.y, FONT_TIMES_ROMAN_10, WARM_TINT, line.text);
  }
}
