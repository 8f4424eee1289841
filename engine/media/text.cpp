#include "media/text.h"

#include <GL/freeglut.h>

namespace {

void* bitmap_font(int font) {
  switch (font) {
    case FONT_TIMES_ROMAN_10: return GLUT_BITMAP_TIMES_ROMAN_10;
    case FONT_HELVETICA_10: return GLUT_BITMAP_HELVETICA_10;
    case FONT_HELVETICA_12: return GLUT_BITMAP_HELVETICA_12;
    default: return nullptr;
  }
}

// The raster position picks up the current colour and becomes invalid outside the viewport,
// which is what leaves a string that starts off screen undrawn.
void draw_bitmap_text(float x, float y, int font, const char* text) {
  void* glut_font = bitmap_font(font);
  if (!glut_font || !text) return;
  glRasterPos2f(x, y);
  for (const char* c = text; *c != '\0'; c++) glutBitmapCharacter(glut_font, static_cast<unsigned char>(*c));
}

const TextOutput bitmap_text{draw_bitmap_text};

}  // namespace

Backend<TextOutput> text_output{bitmap_text};

void draw_text(float x, float y, int font, const char* text) { text_output->draw(x, y, font, text); }
