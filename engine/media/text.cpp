#include "media/text.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstring>

#include "media/bitmap_fonts.h"

namespace {

constexpr char32_t NOT_A_CHARACTER = 0xFFFFFFFF;
constexpr char32_t STAND_IN = U'?';
constexpr char ELLIPSIS[] = "\u2026";

const BitmapFont* bitmap_font(int font) {
  switch (font) {
    case FONT_TIMES_ROMAN_10: return &TIMES_ROMAN_10_GLYPHS;
    case FONT_HELVETICA_10: return &HELVETICA_10_GLYPHS;
    case FONT_HELVETICA_12: return &HELVETICA_12_GLYPHS;
    default: return nullptr;
  }
}

struct Character {
  char32_t code;  // NOT_A_CHARACTER for a byte that starts no valid UTF-8 character
  int length;     // bytes taken: a byte that starts no valid character is one of its own
};

// The character at p, which is not the terminating zero. Overlong forms, surrogates and codes
// past U+10FFFF are not characters.
Character next_character(const char* text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  if (p[0] < 0x80) return {p[0], 1};
  int length;
  char32_t code, least;
  if ((p[0] & 0xE0) == 0xC0) {
    length = 2, code = p[0] & 0x1F, least = 0x80;
  } else if ((p[0] & 0xF0) == 0xE0) {
    length = 3, code = p[0] & 0x0F, least = 0x800;
  } else if ((p[0] & 0xF8) == 0xF0) {
    length = 4, code = p[0] & 0x07, least = 0x10000;
  } else {
    return {NOT_A_CHARACTER, 1};
  }
  for (int i = 1; i < length; i++) {
    if ((p[i] & 0xC0) != 0x80) return {NOT_A_CHARACTER, 1};  // also where the text ends
    code = code << 6 | (p[i] & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {NOT_A_CHARACTER, 1};
  return {code, length};
}

const Glyph* find_glyph(const BitmapFont& font, char32_t code) {
  const Glyph* end = font.glyphs + font.glyph_count;
  const Glyph* g = std::lower_bound(font.glyphs, end, code, [](const Glyph& a, char32_t c) { return a.code < c; });
  return g != end && g->code == code ? g : nullptr;
}

// The glyph drawn for a character: its own, or the stand-in.
const Glyph& shown_glyph(const BitmapFont& font, char32_t code) {
  const Glyph* g = find_glyph(font, code);
  return g ? *g : *find_glyph(font, STAND_IN);
}

// The raster position picks up the current colour and becomes invalid outside the viewport,
// which is what leaves a string that starts off screen undrawn.
void draw_bitmap_text(float x, float y, int font, const char* text) {
  const BitmapFont* f = bitmap_font(font);
  if (!f || !text) return;
  glRasterPos2f(x, y);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_SWAP_BYTES, GL_FALSE);
  glPixelStorei(GL_UNPACK_LSB_FIRST, GL_FALSE);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  while (*text != '\0') {
    const Character c = next_character(text);
    const Glyph& g = shown_glyph(*f, c.code);
    glBitmap(g.width, g.height, g.x_origin, g.y_origin, g.advance, 0, f->bits + g.bits);
    text += c.length;
  }
  glPopClientAttrib();
}

const TextOutput bitmap_text{draw_bitmap_text};

}  // namespace

Backend<TextOutput> text_output{bitmap_text};

void draw_text(float x, float y, int font, const char* text) { text_output->draw(x, y, font, text); }

int text_width(int font, const char* text) {
  const BitmapFont* f = bitmap_font(font);
  if (!f || !text) return 0;
  int width = 0;
  while (*text != '\0') {
    const Character c = next_character(text);
    width += shown_glyph(*f, c.code).advance;
    text += c.length;
  }
  return width;
}

void fit_text(char* out, size_t out_size, int font, const char* text, int max_width) {
  if (out_size == 0) return;
  out[0] = '\0';
  if (!text) return;
  const BitmapFont* f = bitmap_font(font);
  const int ellipsis_width = f ? text_width(font, ELLIPSIS) : 0;
  // The longest start of the text found so far that leaves room for the ellipsis.
  size_t cut = 0;
  bool cut_fits = false;
  size_t length = 0;
  int width = 0;
  while (text[length] != '\0') {
    if (width + ellipsis_width <= max_width && length + sizeof ELLIPSIS <= out_size) cut = length, cut_fits = true;
    const Character c = next_character(text + length);
    width += f ? shown_glyph(*f, c.code).advance : 0;
    length += c.length;
    if (width > max_width || length >= out_size) {
      if (!cut_fits) return;
      std::memcpy(out, text, cut);
      std::memcpy(out + cut, ELLIPSIS, sizeof ELLIPSIS);
      return;
    }
  }
  std::memcpy(out, text, length + 1);
}
