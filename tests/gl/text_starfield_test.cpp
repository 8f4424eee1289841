// Bitmap text placed on the 800x600 screen, and the starfield's points.
#include <GL/freeglut.h>

#include "gl_fixture.h"
#include "media/starfield.h"
#include "media/text.h"

namespace {

struct FontCase {
  int number;
  void* glut_font;
};
const FontCase FONTS[] = {
    {FONT_TIMES_ROMAN_10, GLUT_BITMAP_TIMES_ROMAN_10},
    {FONT_HELVETICA_10, GLUT_BITMAP_HELVETICA_10},
    {FONT_HELVETICA_12, GLUT_BITMAP_HELVETICA_12},
};

class Text : public GlTest {};

TEST_F(Text, FontNumbersChooseTheirBitmapFonts) {
  const char* line = "Veyrant 0123456789";
  for (const FontCase& font : FONTS) {
    draw_text(0.1f, 0.5f, font.number, line);
    float raster[4];
    glGetFloatv(GL_CURRENT_RASTER_POSITION, raster);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(line);
    EXPECT_EQ(raster[0], 80 + glutBitmapLength(font.glut_font, bytes)) << "font " << font.number;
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
