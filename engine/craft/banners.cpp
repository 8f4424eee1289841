#include "craft/banners.h"

#include <GL/gl.h>

#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "persist/highscores.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::run;
using vya::ship;

namespace {

// The NAV-complete banner carries the ship off the top and the HUD frame out to the right.
constexpr double BANNER_SHIP_CLIMB = 0.018;
constexpr double BANNER_HUD_SLIDE = 0.005;

constexpr ScreenRect STAGE_BANNER_RECT{0.1, 0.7, 0.74, 0.76};
constexpr Colour NAV_COMPLETE_COLOUR = {1.0f, 0.7f, 0.7f};
constexpr ScreenRect NAV_COMPLETE_RECT{0.34, 0.47, 0.66, 0.52};

void end_nav(int next_state) {
  run.screen_loaded = 0;
  if (next_state == STATE_MAIN_MENU) {
    insert_highscore(flight.score, run.profile_name, run.selected_ship);
    reset_to_main_menu();
  } else {
    run.game_state = next_state;
  }
}

}  // namespace

// The picture is modulated by the grey level, so it fades to black.
void draw_stage_banner(double brightness) {
  const float f = static_cast<float>(brightness);
  draw_picture(TEX_STAGE_BANNER, {f, f, f}, STAGE_BANNER_RECT);
}

// The finished stage offers its score to the table whatever it is, 0 included.
void draw_nav_complete_banner(int next_state) {
  glEnable(GL_TEXTURE_2D);
  draw_picture(TEX_NAV_COMPLETE, NAV_COMPLETE_COLOUR, NAV_COMPLETE_RECT);
  ship.player_y += BANNER_SHIP_CLIMB;
  flight.hud_offset += BANNER_HUD_SLIDE;
  run.banner_countdown -= 1;
  if (run.banner_countdown <= 0) end_nav(next_state);
}
