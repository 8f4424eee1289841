#include <gtest/gtest.h>

#include <string>

#include "media/text.h"

namespace {

// Times 10 advances: "e" and "ë" 4, "?" 4, "…" 10.
TEST(FitText, CutsWhereTheTextOrTheBufferEndsWithAnEllipsisAndNeverInsideACharacter) {
  const struct {
    const char* text;
    int max_width;
    size_t out_size;
    const char* expected;
  } cases[] = {
      {"eeeeee", 24, 64, "eeeeee"},                    // exactly as wide as allowed
      {"eeeeee", 23, 64, "eee\u2026"},                 // 12 + 10 fit in 23, 16 + 10 do not
      {"\u00eb\u00eb\u00eb\u00eb\u00eb\u00eb", 23, 64, "\u00eb\u00eb\u00eb\u2026"},
      {"\xff\xff\xff\xff\xff\xff", 23, 64, "\xff\xff\xff\u2026"},  // each byte is drawn as a "?"
      {"eeeeee", 1000, 7, "eeeeee"},                   // six bytes and the zero
      {"eeeeee", 1000, 6, "ee\u2026"},                 // the ellipsis takes three bytes
      {"\u00eb\u00eb\u00eb\u00eb", 1000, 8, "\u00eb\u00eb\u2026"},
      {"\u00eb\u00eb\u00eb\u00eb", 1000, 7, "\u00eb\u2026"},  // not half an "ë"
      {"eeee", 9, 64, ""},                             // not even the ellipsis fits
      {"", 0, 64, ""},
  };
  for (const auto& c : cases) {
    char out[64];
    fit_text(out, c.out_size, FONT_TIMES_ROMAN_10, c.text, c.max_width);
    EXPECT_STREQ(out, c.expected) << c.text << " in " << c.max_width << " pixels, " << c.out_size << " bytes";
  }
}

}  // namespace
