#include "screens/intro.h"

#include "media/asset_names.h"
#include "media/audio.h"
#include "media/text.h"
#include "screens/credits.h"
#include "screens/screen_draw.h"
#include "screens/screens.h"
#include "state/run.h"

using vya::run;

namespace {

constexpr double INTRO_FADE_STEP = 0.01;
// The fade turns only once it has passed full brightness (reaching exactly 1 does not turn)
// and ends once it has run on well past black, which leaves a short dark pause.
constexpr double INTRO_TURN_LEVEL = 1.0;
constexpr double INTRO_END_LEVEL = -0.8;

constexpr ScreenRect MAKER_LOGO_RECT{0.25, 0.35, 0.75, 0.65};
constexpr ScreenRect OPENGL_LOGO_RECT{0.85, 0.02, 0.97, 0.10};
constexpr ScreenRect SOUND_LOGO_RECT{0.03, 0.02, 0.11, 0.12};

constexpr float COPYRIGHT_Y = 0.055f;
constexpr float NOTICE_1_Y = 0.035f;
constexpr float NOTICE_2_Y = 0.02f;

enum IntroPicture { MAKER_LOGO, OPENGL_LOGO, SOUND_LOGO };
enum IntroLine { COPYRIGHT, NOTICE_1, NOTICE_2 };

}  // namespace

// The step is taken in double precision and stored in single precision; the frame numbers of
// the turn and the end follow from exactly this rounding.
int advance_intro_fade() {
  const double next = run.intro_brightness + run.intro_direction * INTRO_FADE_STEP;
  run.intro_brightness = static_cast<float>(next);
  if (next > INTRO_TURN_LEVEL && run.intro_direction == 1) run.intro_direction = -1;
  return run.intro_brightness < INTRO_END_LEVEL ? 1 : 0;
}

void end_intro() {
  release_sound_slot(INTRO_SOUND_SLOT);
  run.game_state = STATE_MAIN_MENU;
  music_started = 0;
}

// The pictures and the lines alike at the fade's grey.
void draw_intro(DrawList& list) {
  const float level = run.intro_brightness;
  const Colour grey{level, level, level};
  add_picture(list, own_picture(MAKER_LOGO), TEX_INTRO_MAKER_LOGO, grey, MAKER_LOGO_RECT);
  add_picture(list, own_picture(OPENGL_LOGO), TEX_INTRO_OPENGL_LOGO, grey, OPENGL_LOGO_RECT);
  add_picture(list, own_picture(SOUND_LOGO), TEX_INTRO_SOUND_LOGO, grey, SOUND_LOGO_RECT);
  add_text(list, own_line(COPYRIGHT), COPYRIGHT_X, COPYRIGHT_Y, FONT_TIMES_ROMAN_10, grey, COPYRIGHT_LINE);
  add_text(list, own_line(NOTICE_1), NOTICE_1_X, NOTICE_1_Y, FONT_TIMES_ROMAN_10, grey, NOTICE_LINE_1);
  add_text(list, own_line(NOTICE_2), NOTICE_2_X, NOTICE_2_Y, FONT_TIMES_ROMAN_10, grey, NOTICE_LINE_2);
}

void fade_intro() {
  if (advance_intro_fade()) end_intro();
}
