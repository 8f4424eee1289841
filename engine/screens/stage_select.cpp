#include "media/asset_names.h"
#include "media/text.h"
#include "screens/screen_draw.h"
#include "screens/screens.h"
#include "state/run.h"

using vya::run;

namespace {

constexpr ScreenRect STAGE1_POINTER_RECT{0.23, 0.60, 0.28, 0.66};
constexpr ScreenRect STAGE1_CAPTION_RECT{0.30, 0.60, 0.96, 0.66};
constexpr float HINT_X = 0.175f;
constexpr float HINT_Y = 0.035f;
constexpr const char* HINT_TEXT =
    "From this menu you can play any stage you have unlocked in the normal arcade mode. "
    "Press [esc] to return back to the main menu.";

}  // namespace

void draw_stage_select() {
  texturing_on();
  set_colour(MENU_GREY);
  draw_picture(TEX_TITLE_LOGO, TITLE_LOGO_RECT);
  if (run.stage1_unlocked == 1) draw_picture(TEX_POINTER, STAGE1_POINTER_RECT);
  set_colour(run.stage1_unlocked == 1 ? WHITE : MENU_GREY);
  draw_picture(TEX_STAGE1_CAPTION, STAGE1_CAPTION_RECT);
  texturing_off();
  set_colour(WARM_TINT);
  draw_text(HINT_X, HINT_Y, FONT_TIMES_ROMAN_10, HINT_TEXT);
}
