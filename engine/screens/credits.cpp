/*
 * Adds a logo and a table of text lines to the draw list, all riding on one shared value,
 * run.credits_scroll. scroll_credits moves that value on by a step and puts it back to the restart
 * value once it reaches the end. draw_credits only reads it and adds it to each resting height, so
 * the speed depends on how often scroll_credits is called, not on how often the screen is drawn.
 */
#include "screens/credits.h"

#include "media/asset_names.h"
#include "media/text.h"
#include "screens/screen_draw.h"
#include "screens/screens.h"
#include "state/run.h"

using vya::run;

namespace {

// The place at scroll 0; a scroll of 0.5 lifts it to 0.85 at the bottom and 1.15 at the top.
constexpr ScreenRect MAKER_LOGO_RECT{0.25, 0.35, 0.75, 0.65};
constexpr float CREDITS_X = 0.35f;
constexpr float WEB_ADDRESS_X = 0.43f;
constexpr Colour HEADING_COLOUR = WARM_TINT;
constexpr Colour NAME_COLOUR{1.0f, 0.0f, 0.0f};

Colour colour_of(CreditsColour colour) { return colour == CREDITS_HEADING ? HEADING_COLOUR : NAME_COLOUR; }

// Line k is the screen's own line k.
void draw_lines(DrawList& list, double scroll) {
  for (int k = 0; k < CREDITS_LINE_COUNT; ++k) {
    const CreditsLine& line = CREDITS_LINES[k];
    // The sum is taken in double and narrowed once: offset 0.30 at scroll 0.5 gives y 0.80.
    add_text(list, own_line(k), line.x, static_cast<float>(line.offset + scroll), line.font, colour_of(line.colour),
             line.text);
  }
}

}  // namespace

// Offsets fall by 0.02 within a block and by 0.05 before the next heading, as in 0.30, 0.28, 0.23.
// The array's size is fixed by CREDITS_LINE_COUNT, which must change with the rows: entries
// without a row would be zeroed and still be drawn.
const CreditsLine CREDITS_LINES[CREDITS_LINE_COUNT] = {
    {0.30, CREDITS_X, FONT_HELVETICA_12, CREDITS_HEADING, "CODING (ENGINE AND GRAPHICS)"},
    {0.28, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "the VYA team"},
    {0.23, CREDITS_X, FONT_HELVETICA_12, CREDITS_HEADING, "GAME DESIGN AND TEXTURE COMPILER"},
    {0.21, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "the VYA team"},
    {0.16, CREDITS_X, FONT_HELVETICA_12, CREDITS_HEADING, "TEXTURES / MUSIC / SFX"},
    {0.14, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "made from scratch by the VYA team's asset generator"},
    {0.09, CREDITS_X, FONT_HELVETICA_12, CREDITS_HEADING, "BIG 'SARUNE' MODEL (MENU)"},
    {0.07, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "the VYA team"},
    {0.02, CREDITS_X, FONT_HELVETICA_12, CREDITS_HEADING, "BIG 'MORRASK' MODEL (MENU)"},
    {0.00, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "the VYA team"},
    {-0.05, CREDITS_X, FONT_HELVETICA_12, CREDITS_HEADING, "FONTS OF THE CAPTIONS AND PICTURES"},
    {-0.07, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "Play by Jonas Hecksher (SIL OFL) and DejaVu"},
    {-0.12, CREDITS_X, FONT_HELVETICA_12, CREDITS_HEADING, "GAMEPLAY TESTERS"},
    {-0.14, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "the VYA team"},
    {-0.16, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "GoogleTest and CTest"},
    {-0.18, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "Xvfb and xdotool"},
    {-0.20, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "libFuzzer"},
    {-0.25, CREDITS_X, FONT_HELVETICA_12, CREDITS_HEADING, "LIBRARIES USED"},
    {-0.27, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "OpenGL / SDL2 library (Mesa and SDL)"},
    {-0.29, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "SDL_mixer sound library (with FluidSynth)"},
    {-0.34, CREDITS_X, FONT_HELVETICA_12, CREDITS_HEADING, "SPECIAL THANKS TO"},
    {-0.36, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "the Debian project (www.debian.org)"},
    {-0.38, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "FLTK and cairo (the launcher and the pictures)"},
    {-0.40, CREDITS_X, FONT_HELVETICA_12, CREDITS_NAME, "espeak-ng and LAME (the voices and the MP3 files)"},
    {-0.45, COPYRIGHT_X, FONT_TIMES_ROMAN_10, CREDITS_HEADING, COPYRIGHT_LINE},
    {-0.47, NOTICE_1_X, FONT_TIMES_ROMAN_10, CREDITS_HEADING, NOTICE_LINE_1},
    {-0.49, NOTICE_2_X, FONT_TIMES_ROMAN_10, CREDITS_HEADING, NOTICE_LINE_2},
    {-0.51, WEB_ADDRESS_X, FONT_TIMES_ROMAN_10, CREDITS_HEADING, "see the project's README.md"},
};

void advance_credits_scroll() { run.credits_scroll += CREDITS_SCROLL_STEP; }

void wrap_credits_scroll() {
  // Compared with >= because repeated floating-point steps need not land exactly on the end; any
  // overshoot is dropped.
  if (run.credits_scroll >= CREDITS_SCROLL_END) run.credits_scroll = CREDITS_SCROLL_RESTART;
}

void scroll_credits() {
  advance_credits_scroll();
  wrap_credits_scroll();
}

// The logo is placed with this frame's scroll before its step, the lines with the value after it.
void draw_credits(DrawList& list) {
  // Bottom and top take the same scroll, so the logo keeps its height.
  add_picture(list, own_picture(0), TEX_CREDITS_MAKER_LOGO, WHITE,
              {MAKER_LOGO_RECT.left, MAKER_LOGO_RECT.bottom + run.credits_scroll, MAKER_LOGO_RECT.right,
               MAKER_LOGO_RECT.top + run.credits_scroll});
  // This sum is not wrapped, so a step that reaches the end still shows the lines there, not at
  // the restart.
  draw_lines(list, run.credits_scroll + CREDITS_SCROLL_STEP);
}
