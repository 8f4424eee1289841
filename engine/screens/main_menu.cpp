#include "media/asset_names.h"
#include "screens/screen_draw.h"
#include "screens/screens.h"
#include "state/run.h"

using vya::run;

namespace {

// Entry k fills the band from MENU_BAND_BASE - k * MENU_ROW_HEIGHT, one row high.
constexpr double MENU_BAND_BASE = 0.55;
constexpr double MENU_ROW_HEIGHT = 0.05;
constexpr double POINTER_LEFT = 0.33;
constexpr double POINTER_RIGHT = 0.38;
constexpr double ENTRY_LEFT = 0.34;
constexpr double ENTRY_RIGHT = 0.66;

ScreenRect menu_row(double left, double right, int item) {
  const double bottom = MENU_BAND_BASE - MENU_ROW_HEIGHT * item;
  return {left, bottom, right, bottom + MENU_ROW_HEIGHT};
}

}  // namespace

// Front first: the pointer is drawn before the entries so it stays over its entry's left end.
// Entry k is the screen's own picture k.
void draw_main_menu(DrawList& list) {
  add_picture(list, TITLE_LOGO_TAG, TEX_TITLE_LOGO, MENU_GREY, TITLE_LOGO_RECT);
  add_picture(list, POINTER_TAG, TEX_POINTER, MENU_GREY, menu_row(POINTER_LEFT, POINTER_RIGHT, run.main_menu_item));
  for (int item = 1; item <= MAIN_MENU_ITEM_COUNT; ++item) {
    const Colour tint = item == run.main_menu_item ? WHITE : MENU_GREY;
    add_picture(list, own_picture(item), TEX_MAIN_MENU_ENTRY_1 + item - 1, tint, menu_row(ENTRY_LEFT, ENTRY_RIGHT, item));
  }
  draw_profile_and_version(list);
}
