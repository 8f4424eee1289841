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
void draw_main_menu() {
  texturing_on();
  set_colour(MENU_GREY);
  draw_picture(TEX_TITLE_LOGO, TITLE_LOGO_RECT);
  draw_picture(TEX_POINTER, menu_row(POINTER_LEFT, POINTER_RIGHT, run.main_menu_item));
  for (int item = 1; item <= MAIN_MENU_ITEM_COUNT; ++item) {
    set_colour(item == run.main_menu_item ? WHITE : MENU_GREY);
    draw_picture(TEX_MAIN_MENU_ENTRY_1 + item - 1, menu_row(ENTRY_LEFT, ENTRY_RIGHT, item));
  }
  texturing_off();
  set_colour(WHITE);
  draw_profile_and_version();
}
