// vya_glyphgen OUT.cpp TIMES_10 HELVETICA_10 HELVETICA_12: writes the game's three bitmap fonts as
// C++ tables (engine/media/bitmap_fonts.h) from the X core fonts' PCF files (xfonts-75dpi).
//
// The fonts are the Adobe Times and Helvetica bitmaps the classic GLUT bitmap fonts were made
// from; their ISO 10646 files hold the same glyphs for Latin-1 as the ISO 8859-1 ones, and more.
// Each glyph is drawn as GLUT drew it: ink left of the pen or right of the advance is dropped,
// and the rest kept in its smallest box, which glBitmap places at the same pixels.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

// The tables in the game, in the order of the font files on the command line.
constexpr const char* TABLES[] = {"TIMES_ROMAN_10_GLYPHS", "HELVETICA_10_GLYPHS", "HELVETICA_12_GLYPHS"};
constexpr int TABLE_COUNT = sizeof TABLES / sizeof TABLES[0];

// Codes below this are controls, which the game draws as "?" (the fonts hold a glyph for NUL).
constexpr FT_ULong FIRST_CODE = 0x20;
// GLUT's bitmap fonts were made when the X fonts' Latin-1 files held the typographic quotes at
// ' and ` and the minus sign at -. Today's files hold plain ASCII glyphs there and keep those three
// at their own codes: the ASCII characters take them again, so the game's lines keep their look.
constexpr std::pair<FT_ULong, FT_ULong> GLUT_ERA_GLYPHS[] = {{'\'', 0x2019}, {'-', 0x2212}, {'`', 0x2018}};

// A glyph's bitmap is found by a 16-bit offset.
constexpr size_t MAX_BITS = 0xFFFF;

struct Glyph {
  FT_ULong code;
  size_t bits;
  int width, height, x_origin, y_origin, advance;
};

struct Font {
  std::vector<Glyph> glyphs;
  std::vector<unsigned char> bits;
};

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "vya_glyphgen: %s\n", what.c_str());
  std::exit(1);
}

// One glyph's ink as pen-relative pixels: (column, row), row 0 the baseline row, rising upwards.
struct Ink {
  std::vector<std::pair<int, int>> pixels;
};

Ink visible_ink(const FT_GlyphSlot slot, int advance) {
  Ink ink;
  const FT_Bitmap& b = slot->bitmap;
  for (unsigned r = 0; r < b.rows; r++) {
    const unsigned char* row = b.buffer + static_cast<long>(r) * b.pitch;
    for (unsigned c = 0; c < b.width; c++) {
      if (!((row[c / 8] >> (7 - c % 8)) & 1)) continue;
      const int x = slot->bitmap_left + static_cast<int>(c);
      const int y = slot->bitmap_top - 1 - static_cast<int>(r);
      if (x >= 0 && x < advance) ink.pixels.emplace_back(x, y);
    }
  }
  return ink;
}

// The ink's smallest box, its bitmap appended to the font's bits bottom-up.
Glyph pack_glyph(FT_ULong code, int advance, const Ink& ink, std::vector<unsigned char>& bits) {
  Glyph g{code, bits.size(), 0, 0, 0, 0, advance};
  if (ink.pixels.empty()) return g;
  int left = ink.pixels[0].first, right = left, bottom = ink.pixels[0].second, top = bottom;
  for (auto [x, y] : ink.pixels) {
    left = std::min(left, x), right = std::max(right, x);
    bottom = std::min(bottom, y), top = std::max(top, y);
  }
  g.width = right - left + 1;
  g.height = top - bottom + 1;
  g.x_origin = -left;
  g.y_origin = -bottom;
  const int row_bytes = (g.width + 7) / 8;
  bits.resize(bits.size() + static_cast<size_t>(row_bytes) * g.height);
  for (auto [x, y] : ink.pixels) {
    const int c = x - left, r = y - bottom;
    bits[g.bits + static_cast<size_t>(r) * row_bytes + c / 8] |= static_cast<unsigned char>(0x80 >> (c % 8));
  }
  return g;
}

// The glyph drawn for a character: its own, or for three ASCII characters the one GLUT drew.
FT_UInt drawn_glyph(FT_Face face, FT_ULong code, FT_UInt own) {
  for (auto [ascii, glyph_code] : GLUT_ERA_GLYPHS) {
    if (code != ascii) continue;
    const FT_UInt index = FT_Get_Char_Index(face, glyph_code);
    if (index == 0) fail("the font lacks character " + std::to_string(glyph_code));
    return index;
  }
  return own;
}

Font read_font(FT_Library library, const std::string& path) {
  FT_Face face;
  if (FT_New_Face(library, path.c_str(), 0, &face) != 0) fail("cannot read the font " + path + " (Debian: xfonts-75dpi)");
  if (face->num_fixed_sizes != 1 || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0)
    fail(path + " is not a bitmap font with Unicode characters");
  Font font;
  FT_UInt index;
  for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0; code = FT_Get_Next_Char(face, code, &index)) {
    if (code < FIRST_CODE) continue;
    if (FT_Load_Glyph(face, drawn_glyph(face, code, index), FT_LOAD_DEFAULT) != 0 || face->glyph->format != FT_GLYPH_FORMAT_BITMAP ||
        face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO)
      fail(path + ": no one-bit bitmap for character " + std::to_string(code));
    const int advance = static_cast<int>(face->glyph->advance.x >> 6);
    const Glyph g = pack_glyph(code, advance, visible_ink(face->glyph, advance), font.bits);
    if (g.width > 255 || g.height > 255 || g.x_origin < -128 || g.x_origin > 127 || g.y_origin < -128 ||
        g.y_origin > 127 || g.advance < 0 || g.advance > 255)
      fail(path + ": character " + std::to_string(code) + " is too large for the table");
    font.glyphs.push_back(g);
  }
  FT_Done_Face(face);
  if (font.bits.size() > MAX_BITS) fail(path + ": too many bitmap bytes for the table");
  return font;
}

void write_font(std::string& out, const std::string& table, const Font& font) {
  char line[128];
  out += "\nconst unsigned char " + table + "_BITS[] = {";
  for (size_t i = 0; i < font.bits.size(); i++) {
    std::snprintf(line, sizeof line, "%s0x%02x,", i % 16 == 0 ? "\n    " : " ", font.bits[i]);
    out += line;
  }
  out += "\n};\n\nconst Glyph " + table + "_LIST[] = {\n";
  for (const Glyph& g : font.glyphs) {
    std::snprintf(line, sizeof line, "    {0x%04lx, %zu, %d, %d, %d, %d, %d},\n", g.code, g.bits, g.width, g.height,
                  g.x_origin, g.y_origin, g.advance);
    out += line;
  }
  out += "};\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 + TABLE_COUNT) {
    std::fprintf(stderr, "usage: vya_glyphgen OUT.cpp TIMES_10.pcf.gz HELVETICA_10.pcf.gz HELVETICA_12.pcf.gz\n");
    return 1;
  }
  FT_Library library;
  if (FT_Init_FreeType(&library) != 0) fail("cannot start FreeType");
  std::string out =
      "// Made by vya_glyphgen (assets/gen/glyphs) from the X core fonts' bitmaps: do not edit.\n"
      "#include \"media/bitmap_fonts.h\"\n\nnamespace {\n";
  std::string fonts;
  for (int i = 0; i < TABLE_COUNT; i++) {
    const std::string table = TABLES[i];
    const Font font = read_font(library, argv[2 + i]);
    write_font(out, table, font);
    fonts += "const BitmapFont " + table + "{" + table + "_LIST, " + std::to_string(font.glyphs.size()) + ", " +
             table + "_BITS};\n";
  }
  FT_Done_FreeType(library);
  out += "\n}  // namespace\n\n" + fonts;

  FILE* file = std::fopen(argv[1], "wb");
  if (!file || std::fwrite(out.data(), 1, out.size(), file) != out.size() || std::fclose(file) != 0)
    fail(std::string("cannot write ") + argv[1]);
  return 0;
}
