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

// The screen's own pictures.
enum SettingsPicture {
  SOUND_CAPTION,
  SOUND_VALUE,
  MUSIC_CAPTION,
  MUSIC_VALUE,
  SOUND_VOLUME_CAPTION,
  MUSIC_VOLUME_CAPTION,
  VIDEO_CAPTION,
  SOUND_VOLUME_DIGIT,
  MUSIC_VOLUME_DIGIT,
  VIDEO_VALUE,
  RESTART_NOTICE,
  KEY_HELP,
  CONTROLS_CAPTION,
};

unsigned on_off_picture(int flag) { return flag == 0 ? TEX_SETTINGS_OFF : TEX_SETTINGS_ON; }

// An entry is white under the cursor, grey otherwise.
void draw_entry(DrawList& list, SettingsPicture part, int item, unsigned texture, const ScreenRect& rect) {
  add_picture(list, own_picture(part), texture, item == run.settings_item ? WHITE : MENU_GREY, rect);
}

}  // namespace

// Front first; the key help picture comes last of the pictures and lies behind nothing.
void draw_settings_menu(DrawList& list) {
  add_picture(list, TITLE_LOGO_TAG, TEX_TITLE_LOGO, MENU_GREY, TITLE_LOGO_RECT);
  const int band = run.settings_item == SETTINGS_CONTROLS ? SETTINGS_CONTROLS + 1 : run.settings_item;
  const double pointer_bottom = POINTER_BAND_BASE - POINTER_HEIGHT * band;
  add_picture(list, POINTER_TAG, TEX_POINTER, MENU_GREY,
              {POINTER_LEFT, pointer_bottom, POINTER_RIGHT, pointer_bottom + POINTER_HEIGHT});
  draw_entry(list, SOUND_CAPTION, SETTINGS_SOUND, TEX_SETTINGS_SOUND, SOUND_CAPTION_RECT);
  draw_entry(list, SOUND_VALUE, SETTINGS_SOUND, on_off_picture(settings.sfx_on), SOUND_VALUE_RECT);
  draw_entry(list, MUSIC_CAPTION, SETTINGS_MUSIC, TEX_SETTINGS_MUSIC, MUSIC_CAPTION_RECT);
  draw_entry(list, MUSIC_VALUE, SETTINGS_MUSIC, on_off_picture(settings.music_on), MUSIC_VALUE_RECT);
  draw_entry(list, SOUND_VOLUME_CAPTION, SETTINGS_SOUND_VOLUME, TEX_SETTINGS_SOUND_VOLUME, SOUND_VOLUME_CAPTION_RECT);
  draw_entry(list, MUSIC_VOLUME_CAPTION, SETTINGS_MUSIC_VOLUME, TEX_SETTINGS_MUSIC_VOLUME, MUSIC_VOLUME_CAPTION_RECT);
  draw_entry(list, VIDEO_CAPTION, SETTINGS_VIDEO, TEX_SETTINGS_VIDEO, VIDEO_CAPTION_RECT);
  draw_entry(list, CONTROLS_CAPTION, SETTINGS_CONTROLS, TEX_SETTINGS_CONTROLS, CONTROLS_CAPTION_RECT);
  draw_entry(list, SOUND_VOLUME_DIGIT, SETTINGS_SOUND_VOLUME, TEX_DIGIT_0 + settings.sfx_volume,
             SOUND_VOLUME_DIGIT_RECT);
  draw_entry(list, MUSIC_VOLUME_DIGIT, SETTINGS_MUSIC_VOLUME, TEX_DIGIT_0 + settings.music_volume,
             MUSIC_VOLUME_DIGIT_RECT);
  draw_entry(list, VIDEO_VALUE, SETTINGS_VIDEO,
             settings.fullscreen == 1 ? TEX_SETTINGS_FULL_SCREEN : TEX_SETTINGS_WINDOWED, VIDEO_VALUE_RECT);
  if (run.restart_notice == 1) {
    add_picture(list, own_picture(RESTART_NOTICE), TEX_SETTINGS_RESTART, WHITE, RESTART_NOTICE_RECT);
  }
  add_picture(list, own_picture(KEY_HELP), TEX_SETTINGS_KEY_HELP, WHITE, KEY_HELP_RECT);
  draw_profile_and_version(list);
}
