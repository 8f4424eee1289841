#pragma once
// Drawing pieces shared by the front-end screens: menu colours, the title logo's place, and the
// profile and version lines at the bottom of the menus.

#include "media/quad.h"

constexpr Colour MENU_GREY{0.7f, 0.7f, 0.7f};
// The warm tint of headings, ship pictures and hint lines.
constexpr Colour WARM_TINT{1.0f, 0.7f, 0.7f};

constexpr ScreenRect TITLE_LOGO_RECT{0.18, 0.747, 0.82, 0.853};

// Big enough for the prefix and any sensible name; longer names are cut, never overrun.
constexpr int PROFILE_LINE_SIZE = 256;
extern char profile_line[PROFILE_LINE_SIZE];

constexpr const char* VERSION_TEXT = "version: 2007.04.22 PD";

// "active profile: <name>" into profile_line.
void format_profile_line();
// Both bottom lines in the current colour.
void draw_profile_and_version();
