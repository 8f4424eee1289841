#pragma once
// Drawing pieces shared by the front-end screens: menu colours, the title logo's place, the tags
// of the parts several screens show, and the profile and version lines at the bottom of the menus.

#include <cstddef>

#include "media/draw_list.h"

constexpr Colour MENU_GREY{0.7f, 0.7f, 0.7f};
// The warm tint of headings, ship pictures and hint lines.
constexpr Colour WARM_TINT{1.0f, 0.7f, 0.7f};

constexpr ScreenRect TITLE_LOGO_RECT{0.18, 0.747, 0.82, 0.853};

// A screen's pictures and lines are tagged by its own numbering (DrawObject::SCREEN_PICTURE,
// SCREEN_TEXT); these are shared, and a screen numbers its own from SCREEN_OWN_PICTURES and
// SCREEN_OWN_LINES on.
constexpr DrawTag TITLE_LOGO_TAG{DrawObject::SCREEN_PICTURE, 0};
constexpr DrawTag POINTER_TAG{DrawObject::SCREEN_PICTURE, 1};
constexpr int SCREEN_OWN_PICTURES = 2;
constexpr DrawTag PROFILE_LINE_TAG{DrawObject::SCREEN_TEXT, 0};
constexpr DrawTag VERSION_LINE_TAG{DrawObject::SCREEN_TEXT, 1};
constexpr int SCREEN_OWN_LINES = 2;
constexpr DrawTag own_picture(int n) { return {DrawObject::SCREEN_PICTURE, SCREEN_OWN_PICTURES + n}; }
constexpr DrawTag own_line(int n) { return {DrawObject::SCREEN_TEXT, SCREEN_OWN_LINES + n}; }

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
// Both bottom lines, in white.
void draw_profile_and_version(DrawList& list);
