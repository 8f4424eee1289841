// Bitmap text placed on the 800x600 screen, and the starfield's points.
#include <GL/gl.h>

#include <string>
#include <vector>

#include "gl_fixture.h"
#include "media/starfield.h"
#include "media/text.h"

namespace {

struct FontCase {
  int number;
  int veyrant_width;  // of "Veyrant 0123456789", as the classic GLUT fonts draw it
};
const FontCase FONTS[] = {
    {FONT_TIMES_ROMAN_10, 86},
    {FONT_HELVETICA_10, 99},
    {FONT_HELVETICA_12, 118},
};

class Text : public GlTest {
 protected:
  // How far drawing text at pixel (100, 300) moves the pen.
  float advance_of(int font, const char* text) {
    draw_text(100.0f / WIDTH, 300.0f / HEIGHT, font, text);
    float raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    return raster[0] - 100;
  }

  // The lit pixels from two columns left of the pen at (100, 300) rightwards, top row first.
  std::vector<std::string> rows_at_pen(int top, int bottom) {
    std::vector<std::string> rows;
    for (int y = top; y >= bottom; y--) {
      std::string row;
      for (int x = 98; x < 110; x++) row += pixel(x, 300 + y) == Rgb{0, 0, 0} ? '.' : '#';
      rows.push_back(row);
    }
    return rows;
  }
};

TEST_F(Text, FontNumbersChooseTheirBitmapFonts) {
  for (const FontCase& font : FONTS) {
    EXPECT_EQ(advance_of(font.number, "Veyrant 0123456789"), font.veyrant_width) << "font " << font.number;
    EXPECT_EQ(text_width(font.number, "Veyrant 0123456789"), font.veyrant_width) << "font " << font.number;
  }
}

// The pixels the classic GLUT fonts drew, from the pen's column less two and the row given.
struct GlyphCase {
  int font;
  const char* text;
  int top;  // the first row's height above the baseline
  std::vector<std::string> rows;
};

TEST_F(Text, DrawsTheGlyphsTheClassicFontsDrew) {
  const GlyphCase cases[] = {
      {FONT_TIMES_ROMAN_10, "\u00eb", 6,  // a UTF-8 "ë", not the two bytes' glyphs
       {"..#.#.......", "............", "...##.......", "..#.#.......", "..##........", "..#.........",
        "...##......."}},
      {FONT_TIMES_ROMAN_10, "y", 4,  // the tail's pixel left of the pen is not drawn
       {"..#.###.....", "..#..#......", "..#.#.......", "...##.......", "...#........", "..#.........",
        "..#........."}},
      {FONT_HELVETICA_12, "'", 8, {"...##.......", "....#.......", "...#........"}},  // a closing quote
      {FONT_HELVETICA_10, "-", 3, {"...#####...."}},                                   // a minus
      {FONT_TIMES_ROMAN_10, "\xff", 6,  // a byte that starts no character: "?"
       {"..###.......", "..#.#.......", "....#.......", "...#........", "...#........", "............",
        "...#........"}},
      {FONT_HELVETICA_12, "\u03a9", 8,  // a character the font lacks: "?"
       {"....###.....", "...#...#....", "...#...#....", "......#.....", "......#.....", ".....#......",
        ".....#......", "............", ".....#......"}},
  };
  for (const GlyphCase& c : cases) {
    begin_frame();
    glColor3f(1, 1, 1);
    advance_of(c.font, c.text);
    // Blank above and below the glyph's rows, from 12 rows above the baseline to 4 below.
    std::vector<std::string> expected(12 - c.top, std::string(12, '.'));
    expected.insert(expected.end(), c.rows.begin(), c.rows.end());
    expected.resize(17, std::string(12, '.'));
    EXPECT_EQ(rows_at_pen(12, -4), expected) << c.text;
  }
}

// Text is UTF-8: each character moves the pen by its own advance, and each byte that starts no
// character, or a character the font lacks, by the advance of one "?" (4 pixels in Times 10).
TEST_F(Text, EachByteThatIsNoCharacterAndEachCharacterTheFontLacksIsOneQuestionMark) {
  const struct {
    const char* text;
    int width;
  } cases[] = {
      {"Zo\u00eb", 15},            // Z 6, o 5, e with diaeresis 4
      {"Zo\xc3", 15},              // the text ends inside a character
      {"\xe2\x80", 8},             // a character cut short: two bytes, two "?"
      {"\xe2\x80" "e", 12},        // and the text goes on after it
      {"\xc0\xaf", 8},             // an overlong form of "/"
      {"\xed\xa0\x80", 12},        // a surrogate
      {"\xf4\x90\x80\x80", 16},    // past U+10FFFF
      {"\x01", 4},                 // a control character
      {"\u2026", 10},              // the ellipsis, which the fonts hold
      {"\u4e2d", 4},               // a character none of the fonts hold
  };
  for (const auto& c : cases) {
    EXPECT_EQ(advance_of(FONT_TIMES_ROMAN_10, c.text), c.width) << c.text;
    EXPECT_EQ(text_width(FONT_TIMES_ROMAN_10, c.text), c.width) << c.text;
  }
}

TEST_F(Text, StartsAtThePixelColumnOfItsScreenPosition) {
  for (const FontCase& f : FONTS) {
    const int font = f.number;
    begin_frame();
    glColor3f(1, 1, 1);
    draw_text(0.0f, 0.5f, font, "HVYA");
    const int bearing = first_lit_column(0.45, 0.55);
    ASSERT_GE(bearing, 0) << "font " << font;
    begin_frame();
    glColor3f(1, 0, 0);
    draw_text(0.87f, 0.5f, font, "HVYA");
    EXPECT_EQ(first_lit_column(0.45, 0.55), 696 + bearing) << "font " << font;
    EXPECT_FALSE(any_lit(0.0, 0.45, 0.86, 0.55));
  }
}

TEST_F(Text, TakesTheCurrentColour) {
  glColor3f(1, 0, 0);
  draw_text(0.5f, 0.5f, FONT_HELVETICA_12, "IIII");
  const int column = first_lit_column(0.45, 0.55);
  ASSERT_GE(column, 0);
  bool red_found = false;
  for (int y = 295; y < 310; y++) {
    const Rgb p = pixel(column, y);
    if (p.r || p.g || p.b) {
      EXPECT_EQ(p, (Rgb{255, 0, 0}));
      red_found = true;
    }
  }
  EXPECT_TRUE(red_found);
}

TEST_F(Text, StartOffScreenDrawsNothingAndALongLineIsCutAtTheEdge) {
  const char* line = "A line much longer than the rest of the screen can hold, WWWWWWWWWWWW";
  draw_text(0.1f, -0.001f, FONT_HELVETICA_12, line);  // its glyphs would reach up into the screen
  draw_text(-0.001f, 0.5f, FONT_HELVETICA_12, line);
  EXPECT_FALSE(any_lit(0.0, 0.0, 1.0, 1.0));

  draw_text(0.1f, 0.001f, FONT_HELVETICA_12, "VYA");
  EXPECT_TRUE(any_lit(0.1, 0.0, 0.2, 0.05));
  draw_text(0.9f, 0.5f, FONT_HELVETICA_12, line);
  EXPECT_TRUE(any_lit(0.99, 0.45, 1.0, 0.55));
}

TEST_F(Text, UnknownFontNumberDrawsNothing) {
  for (int font : {0, 5, 8, -1}) draw_text(0.5f, 0.5f, font, "VYA");
  EXPECT_FALSE(any_lit(0.0, 0.0, 1.0, 1.0));
}

class Starfield : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    for (int i = 0; i < STAR_COUNT; i++) stars[i] = {0.5, 0.5, 0.0};
  }
};

TEST_F(Starfield, DrawsReddishPointsTwoPixelsWide) {
  move_starfield(0);
  draw_starfield(list);
  draw();
  const Rgb star{179, 128, 128};
  int lit = 0;
  for (int x = 395; x < 405; x++) {
    for (int y = 295; y < 305; y++) {
      const Rgb p = pixel(x, y);
      if (p == Rgb{0, 0, 0}) continue;
      lit++;
      EXPECT_NEAR(p.r, star.r, 1);
      EXPECT_NEAR(p.g, star.g, 1);
      EXPECT_NEAR(p.b, star.b, 1);
    }
  }
  EXPECT_EQ(lit, 4);
}

TEST_F(Starfield, StarLeavingTheLeftEdgeIsDrawnAtTheRightInTheSameFrame) {
  stars[0] = {0.01, 0.25, 1.0};
  move_starfield(0);
  draw_starfield(list);
  draw();
  EXPECT_NE(pixel(799, 150), (Rgb{0, 0, 0}));
  EXPECT_FALSE(any_lit(0.0, 0.2, 0.1, 0.3));
}

}  // namespace
