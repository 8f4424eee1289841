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

}  // namespace

void draw_ship_select() {
  texturing_on();
  set_colour(WARM_TINT);
  if (run.selected_ship >= 0 && run.selected_ship < SELECTABLE_SHIP_COUNT) {
    draw_picture(TEX_BIG_SHIP_0 + run.selected_ship, BIG_SHIP_RECT);
    draw_picture(TEX_SHIP_NAME_0 + run.selected_ship, NAME_CAPTION_RECT);
  }
  draw_picture(TEX_SELECT_SHIP_HEADING, HEADING_RECT);
  texturing_off();
  set_colour(WARM_TINT);
  for (const HintLine& line : HINT_LINES) draw_text(line.x, line.y, FONT_TIMES_ROMAN_10, line.text);
}
