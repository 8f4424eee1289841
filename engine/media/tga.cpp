// TGA parsing: header checks, the pixel block read in one go and converted in place.
// No GL calls here (only its format constants), so the parser runs without a display.
#include "media/tga.h"

#include <GL/gl.h>

#include <algorithm>
#include <new>
#include <utility>

// Shared by all decodes: a reader sets it once its block is complete, and read_tga_file uses it
// straight after for the row size and the image's format. A failed read leaves the previous value,
// and two decodes at the same time would mix theirs.
int texture_pixel_format = 0;

namespace {

constexpr int TGA_TRUE_COLOUR = 2;
constexpr int TGA_GREY = 3;
constexpr unsigned char TGA_ORIGIN_TOP = 0x20;  // descriptor bit 5: first row is the top row

// Header field offsets.
constexpr int HDR_ID_LENGTH = 0;
constexpr int HDR_COLOUR_MAP_TYPE = 1;
constexpr int HDR_IMAGE_TYPE = 2;
constexpr int HDR_WIDTH = 12;
constexpr int HDR_HEIGHT = 14;
constexpr int HDR_DEPTH = 16;
constexpr int HDR_DESCRIPTOR = 17;

// Gives 0..65535; the bytes 0x00, 0x02 make 512.
int little_endian_16(const unsigned char* bytes) { return bytes[0] + 256 * bytes[1]; }

// Null stands for a failed allocation as well as a short read, so read_tga_file reports both as
// TGA_ERR_READ.
TgaPixels read_block(FILE* file, int pixel_count, int bytes_per_pixel) {
  const std::size_t size = static_cast<std::size_t>(pixel_count) * bytes_per_pixel;
  TgaPixels block(new (std::nothrow) unsigned char[size]);
  if (!block || std::fread(block.get(), 1, size, file) != size) return nullptr;
  return block;
}

// B,G,R(,A) → R,G,B(,A)
void swap_red_blue(unsigned char* block, int pixel_count, int bytes_per_pixel) {
  for (int i = 0; i < pixel_count; i++) {
    unsigned char* pixel = block + static_cast<std::size_t>(i) * bytes_per_pixel;
    // Needs at least three bytes a pixel; a fourth, the alpha, stays where it is.
    std::swap(pixel[0], pixel[2]);
  }
}

// Works from the outer rows inwards: with height 4 it swaps rows 0 and 3, then 1 and 2.
void flip_rows(unsigned char* block, int width, int height, int bytes_per_pixel) {
  const std::size_t row = static_cast<std::size_t>(width) * bytes_per_pixel;
  for (int top = 0, bottom = height - 1; top < bottom; top++, bottom--) {
    std::swap_ranges(block + top * row, block + (top + 1) * row, block + bottom * row);
  }
}

int bytes_per_pixel(int format) {
  if (format == GL_RGBA) return 4;
  if (format == GL_RGB) return 3;
  return 1;
}

// The image ID field lies between the header and the pixels; it is read past, not sought past,
// so a field cut short is a short read like any other.
bool skip_image_id(FILE* file, int length) {
  // The length comes from one header byte, 0..255, so it fits. Length 0 reads nothing and
  // succeeds.
  unsigned char id[256];
  return std::fread(id, 1, length, file) == static_cast<std::size_t>(length);
}

struct ResultText {
  int code;
  const char* text;
};
constexpr ResultText PROBLEMS[] = {
    {TGA_ERR_OPEN, "cannot be opened"},
    {TGA_ERR_TYPE, "not an uncompressed true-colour or grey TGA picture"},
    {TGA_ERR_SIZE, "sides not powers of two from 2 to 512"},
    {TGA_ERR_DEPTH, "not 8, 24 or 32 bits a pixel"},
    {TGA_ERR_READ, "cut short"},
};

}  // namespace

const char* tga_problem(int code) {
  for (const ResultText& problem : PROBLEMS) {
    if (problem.code == code) return problem.text;
  }
  return "unknown problem";
}

// Tries 2, 4, 8 and so on up to 512. The upper limit also keeps width * height at 262144 or less,
// well inside an int.
int is_power_of_two_size(int n) {
  for (int side = TGA_MIN_SIDE; side <= TGA_MAX_SIDE; side *= 2) {
    if (n == side) return 1;
  }
  return 0;
}

TgaPixels read_pixels_rgba(FILE* file, int pixel_count) {
  TgaPixels block = read_block(file, pixel_count, 4);
  if (!block) return nullptr;
  swap_red_blue(block.get(), pixel_count, 4);
  texture_pixel_format = GL_RGBA;
  return block;
}

TgaPixels read_pixels_rgb(FILE* file, int pixel_count) {
  TgaPixels block = read_block(file, pixel_count, 3);
  if (!block) return nullptr;
  swap_red_blue(block.get(), pixel_count, 3);
  texture_pixel_format = GL_RGB;
  return block;
}

// One byte a pixel has no channels to swap. The grey value becomes the alpha of the texture.
TgaPixels read_pixels_alpha(FILE* file, int pixel_count) {
  TgaPixels block = read_block(file, pixel_count, 1);
  if (!block) return nullptr;
  texture_pixel_format = GL_ALPHA;
  return block;
}

TgaPixels read_tga_pixels(FILE* file, int pixel_count, int depth) {
  if (depth == 32) return read_pixels_rgba(file, pixel_count);
  if (depth == 24) return read_pixels_rgb(file, pixel_count);
  if (depth == 8) return read_pixels_alpha(file, pixel_count);
  return nullptr;
}

int close_and_return(FILE* file, int code) {
  std::fclose(file);
  return code;
}

// Owns the stream from here on: each return has closed it once. The image is filled only at the
// end, so a failure leaves the caller's image as it was.
int read_tga_file(FILE* file, TgaImage* image) {
  unsigned char header[TGA_HEADER_SIZE];
  if (std::fread(header, 1, TGA_HEADER_SIZE, file) != TGA_HEADER_SIZE) {
    // A file shorter than the 18-byte header counts as the wrong type, not as cut short.
    return close_and_return(file, TGA_ERR_TYPE);
  }
  const int image_type = header[HDR_IMAGE_TYPE];
  // A colour map would lie between the image ID and the pixels, where this reader expects the
  // pixels to start.
  if (header[HDR_COLOUR_MAP_TYPE] != 0 || (image_type != TGA_TRUE_COLOUR && image_type != TGA_GREY)) {
    return close_and_return(file, TGA_ERR_TYPE);
  }
  const int width = little_endian_16(header + HDR_WIDTH);
  const int height = little_endian_16(header + HDR_HEIGHT);
  const int depth = header[HDR_DEPTH];
  // The sides are checked before the block is allocated, so a bad header cannot ask for more than
  // 512 x 512 pixels.
  if (!is_power_of_two_size(width) || !is_power_of_two_size(height)) {
    return close_and_return(file, TGA_ERR_SIZE);
  }
  if (depth != 32 && depth != 24 && depth != 8) return close_and_return(file, TGA_ERR_DEPTH);
  if (!skip_image_id(file, header[HDR_ID_LENGTH])) return close_and_return(file, TGA_ERR_READ);

  TgaPixels pixels = read_tga_pixels(file, width * height, depth);
  if (!pixels) return close_and_return(file, TGA_ERR_READ);
  std::fclose(file);

  // GL takes the bottom row first, so only a picture stored from the top is turned over.
  if (header[HDR_DESCRIPTOR] & TGA_ORIGIN_TOP) {
    flip_rows(pixels.get(), width, height, bytes_per_pixel(texture_pixel_format));
  }
  image->pixels = std::move(pixels);
  image->width = width;
  image->height = height;
  image->format = texture_pixel_format;
  return TGA_LOADED;
}

int decode_tga_memory(const unsigned char* data, std::size_t size, TgaImage* image) {
  unsigned char empty = 0;
  // With size 0 data may be null, so a local byte stands in for it. The cast drops const only for
  // fmemopen's signature; the stream is opened for reading.
  void* buffer = size > 0 ? const_cast<unsigned char*>(data) : &empty;
  FILE* file = fmemopen(buffer, size, "rb");
  if (!file) return TGA_ERR_OPEN;
  return read_tga_file(file, image);
}
