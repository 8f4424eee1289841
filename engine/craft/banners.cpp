#include "craft/banners.h"

#include "media/asset_names.h"

namespace {

constexpr ScreenRect STAGE_BANNER_RECT{0.1, 0.7, 0.74, 0.76};
constexpr Colour NAV_COMPLETE_COLOUR = {1.0f, 0.7f, 0.7f};
constexpr ScreenRect NAV_COMPLETE_RECT{0.34, 0.47, 0.66, 0.52};
constexpr Colour GAME_OVER_COLOUR = {1.0f, 0.7f, 0.7f};
constexpr ScreenRect GAME_OVER_RECT{0.26, 0.47, 0.58, 0.52};

}  // namespace

// The picture is modulated by the grey level, so it fades to black.
void draw_stage_banner(DrawList& list, double brightness) {
  const float f = static_cast<float>(brightness);
  add_picture(list, {DrawObject::BANNER, STAGE_TITLE_BANNER}, TEX_STAGE_BANNER, {f, f, f}, STAGE_BANNER_RECT);
}

void draw_nav_complete_banner(DrawList& list) {
  add_picture(list, {DrawObject::BANNER, NAV_COMPLETE_BANNER}, TEX_NAV_COMPLETE, NAV_COMPLETE_COLOUR,
              NAV_COMPLETE_RECT);
}

void draw_game_over_banner(DrawList& list) {
  add_picture(list, {DrawObject::BANNER, GAME_OVER_BANNER}, TEX_GAME_OVER, GAME_OVER_COLOUR, GAME_OVER_RECT);
}
