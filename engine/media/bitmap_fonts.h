#pragma once
// The game's three bitmap fonts, glyph by glyph, as glBitmap takes them. The tables are made at
// build time by the glyph generator (assets/gen/glyphs) from the X core fonts' bitmaps.

#include <cstdint>

struct Glyph {
  char32_t code;              // the Unicode character
  uint16_t bits;              // where its bitmap starts in the font's bits
  uint8_t width, height;      // of the bitmap, in pixels; 0 for a glyph without ink
  int8_t x_origin, y_origin;  // the pen's place, counted from the bitmap's lower-left corner
  uint8_t advance;            // how far the pen moves on, in pixels
};

// Glyphs in rising code order. A bitmap is its rows bottom-up, each row whole bytes with the
// leftmost pixel in the high bit (glBitmap's layout with unpack alignment 1).
struct BitmapFont {
  const Glyph* glyphs;
  int glyph_count;
  const unsigned char* bits;
};

extern const BitmapFont TIMES_ROMAN_10_GLYPHS;
extern const BitmapFont HELVETICA_10_GLYPHS;
extern const BitmapFont HELVETICA_12_GLYPHS;
