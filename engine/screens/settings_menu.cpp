#include "media/asset_names.h"
#include "persist/settings.h"
#include "screens/screen_draw.h"
#include "screens/screens.h"
#include "state/run.h"

using vya::run;
using vya::settings;

namespace {

// The pointer of entry k fills the band from POINTER_BAND_BASE - k * POINTER_HEIGHT.
constexpr double POINTER_LEFT = 0.23;
constexpr double POINTER_RIGHT = 0.28;
constexpr double POINTER_BAND_BASE = 0.75;
constexpr double POINTER_HEIGHT = 0.05;

constexpr ScreenRect SOUND_CAPTION_RECT{0.30, 0.70, 0.46, 0.75};
constexpr ScreenRect SOUND_VALUE_RECT{0.70, 0.70, 0.78, 0.75};
constexpr ScreenRect MUSIC_CAPTION_RECT{0.30, 0.65, 0.46, 0.70};
constexpr ScreenRect MUSIC_VALUE_RECT{0.70, 0.65, 0.78, 0.70};
constexpr ScreenRect SOUND_VOLUME_CAPTION_RECT{0.30, 0.60, 0.62, 0.65};
constexpr ScreenRect MUSIC_VOLUME_CAPTION_RECT{0.30, 0.55, 0.62, 0.60};
constexpr ScreenRect VIDEO_CAPTION_RECT{0.30, 0.50, 0.46, 0.55};
// The sixth entry stands a band lower, clear of the restart notice beside the video entry, above
// the key help panel (whose picture leaves it room).
constexpr ScreenRect CONTROLS_CAPTION_RECT{0.30, 0.40, 0.62, 0.45};
constexpr ScreenRect SOUND_VOLUME_DIGIT_RECT{0.70, 0.61, 0.72, 0.63};
constexpr ScreenRect MUSIC_VOLUME_DIGIT_RECT{0.70, 0.56, 0.72, 0.58};
// The mode word and the notice run 0.02 past the right edge.
constexpr ScreenRect VIDEO_VALUE_RECT{0.70, 0.50, 1.02, 0.55};
constexpr ScreenRect RESTART_NOTICE_RECT{0.70, 0.45, 1.02, 0.50};
constexpr ScreenRect KEY_HELP_RECT{0.30, 0.04, 0.62, 0.47};

// An entry is white under the cursor, grey otherwise.
void entry_tint(int item) { set_colour(item == run.settings_item ? WHITE : MENU_GREY); }

unsigned on_off_picture(int flag) { return flag == 0 ? TEX_SETTINGS_OFF : TEX_SETTINGS_ON; }

void draw_entry(int item, unsigned texture, const ScreenRect& rect) {
  entry_tint(item);
  draw_picture(texture, rect);
}

}  // namespace

// Front first; the key help picture comes last of the pictures and lies behind nothing.
void draw_settings_menu() {
  texturing_on();
  set_colour(MENU_GREY);
  draw_picture(TEX_TITLE_LOGO, TITLE_LOGO_RECT);
  const int band = run.settings_item == SETTINGS_CONTROLS ? SETTINGS_CONTROLS + 1 : run.settings_item;
  const double pointer_bottom = POINTER_BAND_BASE - POINTER_HEIGHT * band;
  draw_picture(TEX_POINTER, {POINTER_LEFT, pointer_bottom, POINTER_RIGHT, pointer_bottom + POINTER_HEIGHT});
  draw_entry(SETTINGS_SOUND, TEX_SETTINGS_SOUND, SOUND_CAPTION_RECT);
  draw_entry(SETTINGS_SOUND, on_off_picture(settings.sfx_on), SOUND_VALUE_RECT);
  draw_entry(SETTINGS_MUSIC, TEX_SETTINGS_MUSIC, MUSIC_CAPTION_RECT);
  draw_entry(SETTINGS_MUSIC, on_off_picture(settings.music_on), MUSIC_VALUE_RECT);
  draw_entry(SETTINGS_SOUND_VOLUME, TEX_SETTINGS_SOUND_VOLUME, SOUND_VOLUME_CAPTION_RECT);
  draw_entry(SETTINGS_MUSIC_VOLUME, TEX_SETTINGS_MUSIC_VOLUME, MUSIC_VOLUME_CAPTION_RECT);
  draw_entry(SETTINGS_VIDEO, TEX_SETTINGS_VIDEO, VIDEO_CAPTION_RECT);
  draw_entry(SETTINGS_CONTROLS, TEX_SETTINGS_CONTROLS, CONTROLS_CAPTION_RECT);
  draw_entry(SETTINGS_SOUND_VOLUME, TEX_DIGIT_0 + settings.sfx_volume, SOUND_VOLUME_DIGIT_RECT);
  draw_entry(SETTINGS_MUSIC_VOLUME, TEX_DIGIT_0 + settings.music_volume, MUSIC_VOLUME_DIGIT_RECT);
  draw_entry(SETTINGS_VIDEO, settings.fullscreen == 1 ? TEX_SETTINGS_FULL_SCREEN : TEX_SETTINGS_WINDOWED,
             VIDEO_VALUE_RECT);
  set_colour(WHITE);
  if (run.restart_notice == 1) draw_picture(TEX_SETTINGS_RESTART, RESTART_NOTICE_RECT);
  draw_picture(TEX_SETTINGS_KEY_HELP, KEY_HELP_RECT);
  texturing_off();
  draw_profile_and_version();
}
