#include "screens/screen_draw.h"

#include <cmath>
#include <cstring>

#include "media/text.h"
#include "state/run.h"
#include "state/world.h"

using vya::run;

namespace {

constexpr float PROFILE_X = 0.01f;
constexpr float VERSION_X = 0.87f;
constexpr float BOTTOM_LINE_Y = 0.01f;
constexpr const char* PROFILE_PREFIX = "active profile: ";

// The room left between a cut line and the text after it: about a space in the game's fonts.
constexpr int GAP_BEFORE_NEXT_TEXT_PX = 4;

// The pixels from screen x to next_x that a line may fill, leaving the gap.
int room_before(float x, float next_x) {
  const int first = static_cast<int>(std::ceil(x * SCREEN_W_PX));
  const int next = static_cast<int>(std::floor(next_x * SCREEN_W_PX));
  return next - first - GAP_BEFORE_NEXT_TEXT_PX;
}

}  // namespace

char profile_line[PROFILE_LINE_SIZE] = "";

void fit_before(char* out, size_t out_size, int font, const char* text, float x, float next_x) {
  fit_text(out, out_size, font, text, room_before(x, next_x));
}

void format_profile_line() {
  const size_t prefix_length = std::strlen(PROFILE_PREFIX);
  std::memcpy(profile_line, PROFILE_PREFIX, prefix_length);
  const int room = room_before(PROFILE_X, VERSION_X) - text_width(FONT_TIMES_ROMAN_10, PROFILE_PREFIX);
  fit_text(profile_line + prefix_length, sizeof profile_line - prefix_length, FONT_TIMES_ROMAN_10, run.profile_name,
           room);
}

void draw_profile_and_version(DrawList& list) {
  format_profile_line();
  add_text(list, PROFILE_LINE_TAG, PROFILE_X, BOTTOM_LINE_Y, FONT_TIMES_ROMAN_10, WHITE, profile_line);
  add_text(list, VERSION_LINE_TAG, VERSION_X, BOTTOM_LINE_Y, FONT_TIMES_ROMAN_10, WHITE, VERSION_TEXT);
}
