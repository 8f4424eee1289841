#include "screens/screen_draw.h"

#include <cstdio>

#include "media/text.h"
#include "state/run.h"

using vya::run;

namespace {

constexpr float PROFILE_X = 0.01f;
constexpr float VERSION_X = 0.87f;
constexpr float BOTTOM_LINE_Y = 0.01f;

}  // namespace

char profile_line[PROFILE_LINE_SIZE] = "";

void format_profile_line() { std::snprintf(profile_line, sizeof profile_line, "active profile: %s", run.profile_name); }

void draw_profile_and_version(DrawList& list) {
  format_profile_line();
  add_text(list, PROFILE_LINE_TAG, PROFILE_X, BOTTOM_LINE_Y, FONT_TIMES_ROMAN_10, WHITE, profile_line);
  add_text(list, VERSION_LINE_TAG, VERSION_X, BOTTOM_LINE_Y, FONT_TIMES_ROMAN_10, WHITE, VERSION_TEXT);
}
