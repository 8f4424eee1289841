#pragma once
// Drawing pieces shared by the front-end screens: menu colours, the title logo's place, and the
// profile and version lines at the bottom of the menus.

#include <cstddef>

#include "media/quad.h"

constexpr Colour MENU_GREY{0.7f, 0.7f, 0.7f};
// The warm tint of headings, ship pictures and hint lines.
constexpr Colour WARM_TINT{1.0f, 0.7f, 0.7f};

constexpr ScreenRect TITLE_LOGO_RECT{0.18, 0.747, 0.82, 0.853};

// The line in bytes: a name is cut by its width (below), and by this size, never overrun.
constexpr int PROFILE_LINE_SIZE = 256;
extern char profile_line[PROFILE_LINE_SIZE];

constexpr const char* VERSION_TEXT = "version: 2007.04.22 PD";

// "active profile: <name>" into profile_line, the name cut with "…" where it would run into the
// version text.
void format_profile_line();
// Text for a line drawn at screen x that must end before other text at next_x: cut with "…" a
// little before it if it would run into it.
void fit_before(char* out, size_t out_size, int font, const char* text, float x, float next_x);
// Both bottom lines in the current colour.
void draw_profile_and_version();
