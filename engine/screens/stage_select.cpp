/*
 * Adds the title logo, the single stage entry and a hint line to the draw list, with
 * run.stage1_unlocked deciding how the entry looks.
 */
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

void draw_stage_select(DrawList& list) {
  add_picture(list, TITLE_LOGO_TAG, TEX_TITLE_LOGO, MENU_GREY, TITLE_LOGO_RECT);
  // Any value but 1 counts as locked: the pointer is left out and the caption stays, in grey
  // instead of white.
  if (run.stage1_unlocked == 1) add_picture(list, POINTER_TAG, TEX_POINTER, MENU_GREY, STAGE1_POINTER_RECT);
  add_picture(list, own_picture(0), TEX_STAGE1_CAPTION, run.stage1_unlocked == 1 ? WHITE : MENU_GREY,
              STAGE1_CAPTION_RECT);
  add_text(list, own_line(0), HINT_X, HINT_Y, FONT_TIMES_ROMAN_10, WARM_TINT, HINT_TEXT);
}
