// sources: engine/media/tga.cpp
// The TGA parser on arbitrary bytes: any result code is fine, but never a read or write out of
// bounds, and an accepted picture's buffer holds every pixel its header promises.
#include <GL/gl.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "media/tga.h"

namespace {

volatile unsigned pixel_sum_sink;

int bytes_per_pixel(const TgaImage& image) {
  if (image.format == GL_RGBA) return 4;
  if (image.format == GL_RGB) return 3;
  return 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TgaImage image;
  if (decode_tga_memory(data, size, &image) != TGA_LOADED) return 0;
  if (!is_power_of_two_size(image.width) || !is_power_of_two_size(image.height)) std::abort();
  const size_t bytes = static_cast<size_t>(image.width) * image.height * bytes_per_pixel(image);
  unsigned sum = 0;
  for (size_t i = 0; i < bytes; i++) sum += image.pixels[i];
  pixel_sum_sink = sum;
  return 0;
}
