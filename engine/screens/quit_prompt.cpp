#include "craft/banners.h"
#include "craft/hud.h"
#include "media/asset_names.h"
#include "screens/screen_draw.h"
#include "screens/screens.h"
#include "state/run.h"
#include "state/world.h"

using vya::flight;

namespace {

// The question sits beside the HUD once the HUD stands in place, centred while it slides in.
constexpr ScreenRect QUESTION_BESIDE_HUD_RECT{0.34, 0.47, 0.50, 0.52};
constexpr ScreenRect QUESTION_CENTRED_RECT{0.42, 0.47, 0.58, 0.52};

}  // namespace

// The flight scene is not drawn: the world stands still, only the HUD and the stars move on. The
// question is placed by where the HUD frame stands once this frame's slide is done.
void draw_quit_prompt(DrawList& list) {
  draw_hud(list);
  add_picture(list, {DrawObject::BANNER, QUIT_QUESTION_BANNER}, TEX_QUIT_QUESTION, WARM_TINT,
              slid_hud_offset() == 0.0 ? QUESTION_BESIDE_HUD_RECT : QUESTION_CENTRED_RECT);
}
