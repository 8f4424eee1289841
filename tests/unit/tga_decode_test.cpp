// The TGA parser on files built here: which pictures are accepted, with which result code, and
// what pixel order comes out.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "media/tga.h"
#include "tga_writer.h"

namespace {

// Works on its own copy of the file. bytes must not exceed the file's size: the subtraction is
// unsigned and would wrap to a huge length.
Bytes cut(Bytes file, size_t bytes) {
  file.resize(file.size() - bytes);
  return file;
}

// A complete file whose pixel bytes count up, with extra bytes added (or removed) at the end.
Bytes tga(const TgaHeader& h, int extra_bytes = 0) {
  // A default header is 2x2 at 32 bits, so 2 * 2 * 4 = 16 bytes, and 15 with extra_bytes -1.
  // Widening the width first keeps the whole product in long.
  const long size = static_cast<long>(h.width) * h.height * (h.depth / 8) + extra_bytes;
  // A negative size would turn into a huge unsigned count, so it becomes an empty vector.
  Bytes pixels(size > 0 ? size : 0);
  for (size_t i = 0; i < pixels.size(); i++) pixels[i] = static_cast<unsigned char>(i * 7);
  return tga_bytes(h, pixels);
}

// Enough for the size cases, which must be refused from the header before any pixels are looked
// for.
Bytes header_only(const TgaHeader& h) { return tga_bytes(h, {}); }

// Gives back the parser's result code; the pixels come out through image, which owns them.
int decode(const Bytes& file, TgaImage* image) { return decode_tga_memory(file.data(), file.size(), image); }

struct LoaderCase {
  const char* name;
  Bytes file;
  int code;
  // One of the GL pixel formats; 0 in the refused cases, where it is not compared.
  int format;  // on success
};

TEST(TgaDecode, AcceptsOnlyTheUncompressedSubset) {
  // The format follows the depth and not the type: 8 bits give GL_ALPHA for type 2 as well as type
  // 3. A file that ends inside the header is a type error, while one that ends in the image ID or
  // the pixels is a read error. Bytes after the pixels do no harm.
  const LoaderCase cases[] = {
      {"512x64 true colour", tga({.width = 512, .height = 64}), TGA_LOADED, GL_RGBA},
      {"2x512 24-bit", tga({.width = 2, .height = 512, .depth = 24}), TGA_LOADED, GL_RGB},
      {"1x1", header_only({.width = 1, .height = 1}), TGA_ERR_SIZE, 0},
      {"3x4", header_only({.width = 3, .height = 4}), TGA_ERR_SIZE, 0},
      {"1024x1024", header_only({.width = 1024, .height = 1024}), TGA_ERR_SIZE, 0},
      {"640x480", header_only({.width = 640, .height = 480}), TGA_ERR_SIZE, 0},
      {"0 wide", header_only({.width = 0, .height = 4}), TGA_ERR_SIZE, 0},
      {"colour-mapped type 1", tga({.type = 1}), TGA_ERR_TYPE, 0},
      {"run-length type 9", tga({.type = 9}), TGA_ERR_TYPE, 0},
      {"run-length type 10", tga({.type = 10}), TGA_ERR_TYPE, 0},
      {"run-length type 11", tga({.type = 11}), TGA_ERR_TYPE, 0},
      {"colour map present", tga({.colour_map_type = 1}), TGA_ERR_TYPE, 0},
      {"16-bit", tga({.depth = 16}), TGA_ERR_DEPTH, 0},
      {"pixels one byte short", tga({}, -1), TGA_ERR_READ, 0},
      {"no pixels at all", header_only({}), TGA_ERR_READ, 0},
      {"image ID cut short", cut(header_only({.id = "abc"}), 1), TGA_ERR_READ, 0},
      {"header cut short", cut(header_only({}), 1), TGA_ERR_TYPE, 0},
      {"empty file", Bytes(), TGA_ERR_TYPE, 0},
      {"footer after the pixels", tga({}, 26), TGA_LOADED, GL_RGBA},
      {"grey 8-bit", tga({.type = 3, .depth = 8}), TGA_LOADED, GL_ALPHA},
      {"true colour 8-bit", tga({.type = 2, .depth = 8}), TGA_LOADED, GL_ALPHA},
      {"grey 24-bit", tga({.type = 3, .depth = 24}), TGA_LOADED, GL_RGB},
      {"grey 32-bit", tga({.type = 3, .depth = 32}), TGA_LOADED, GL_RGBA},
  };
  for (const LoaderCase& c : cases) {
    // A new image for each case, so pixels from an accepted file cannot show up in the check of a
    // refused one.
    TgaImage image;
    EXPECT_EQ(decode(c.file, &image), c.code) << c.name;
    if (c.code == TGA_LOADED) {
      EXPECT_EQ(image.format, c.format) << c.name;
      // This global is shared by all decodes, so it is compared before the next case can overwrite
      // it.
      EXPECT_EQ(texture_pixel_format, c.format) << c.name;
      EXPECT_NE(image.pixels, nullptr) << c.name;
    } else {
      // A refused file must leave no pixels behind, whichever step refused it.
      EXPECT_EQ(image.pixels, nullptr) << c.name;
    }
  }
}

TEST(TgaDecode, SwapsBlueAndRedOfEveryPixel) {
  TgaImage rgba;
  // Two B,G,R,A pixels per row, two rows.
  const Bytes bgra = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
  ASSERT_EQ(decode(tga_bytes({}, bgra), &rgba), TGA_LOADED);
  // The first pixel 1, 2, 3, 4 comes out as 3, 2, 1, 4: the outer colours change places, green and
  // alpha stay.
  EXPECT_EQ(Bytes(rgba.pixels.get(), rgba.pixels.get() + 16),
            (Bytes{3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16}));

  TgaImage rgb;
  const Bytes bgr = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // Three bytes a pixel and no padding: two rows of 6 bytes make the 12.
  ASSERT_EQ(decode(tga_bytes({.depth = 24}, bgr), &rgb), TGA_LOADED);
  EXPECT_EQ(Bytes(rgb.pixels.get(), rgb.pixels.get() + 12), (Bytes{3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}));

  TgaImage alpha;
  // With a single byte per pixel there is nothing to swap, so the bytes come out as they went in.
  ASSERT_EQ(decode(tga_bytes({.depth = 8}, {9, 8, 7, 6}), &alpha), TGA_LOADED);
  EXPECT_EQ(Bytes(alpha.pixels.get(), alpha.pixels.get() + 4), (Bytes{9, 8, 7, 6}));
}

// Whatever the file's layout, the first row of the result is the bottom row of the picture.
TEST(TgaDecode, ImageIdAndTopDownFilesComeOutBottomUp) {
  // The two rows share no byte value, so rows in the wrong order cannot compare equal.
  const Bytes bottom_row = {10, 11, 12, 13, 14, 15, 16, 17};
  const Bytes top_row = {20, 21, 22, 23, 24, 25, 26, 27};
  Bytes bottom_up = bottom_row;
  bottom_up.insert(bottom_up.end(), top_row.begin(), top_row.end());
  Bytes top_down = top_row;
  top_down.insert(top_down.end(), bottom_row.begin(), bottom_row.end());

  TgaImage plain, with_id, flipped;
  ASSERT_EQ(decode(tga_bytes({}, bottom_up), &plain), TGA_LOADED);
  ASSERT_EQ(decode(tga_bytes({.id = "VYA picture"}, bottom_up), &with_id), TGA_LOADED);
  // Bit 0x20 of the descriptor says that the top row is stored first; the remaining 8 is the
  // number of alpha bits.
  ASSERT_EQ(decode(tga_bytes({.descriptor = 0x28}, top_down), &flipped), TGA_LOADED);
  const Bytes expected(plain.pixels.get(), plain.pixels.get() + 16);
  // Ties the shared expectation to a known byte, since three results that are wrong in the same
  // way would still equal each other: 10, 11, 12, 13 starts with 12 once swapped.
  EXPECT_EQ(expected[0], 12);  // blue and red of the bottom-left pixel swapped
  EXPECT_EQ(Bytes(with_id.pixels.get(), with_id.pixels.get() + 16), expected);
  EXPECT_EQ(Bytes(flipped.pixels.get(), flipped.pixels.get() + 16), expected);
}

TEST(TgaDecode, SizeTestAcceptsPowersOfTwoFrom2To512) {
  std::vector<int> accepted;
  // Runs from below zero to past 65535, the largest side a TGA header can hold, so 1, 1024 and
  // 65536 are seen to be refused although they are powers of two.
  for (int n = -1; n <= 70000; n++) {
    if (is_power_of_two_size(n)) accepted.push_back(n);
  }
  EXPECT_EQ(accepted, (std::vector<int>{2, 4, 8, 16, 32, 64, 128, 256, 512}));
}

TEST(TgaDecode, MissingFileIsAnOpenError) {
  // A file that cannot be opened has a code of its own, apart from TGA_ERR_READ for one that ends
  // too soon.
  EXPECT_EQ(load_tga_texture("./no/such/picture.tga", 3), TGA_ERR_OPEN);
}

}  // namespace
