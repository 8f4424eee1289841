/*
 * Builds a TGA image in memory as header, id and pixels, and writes it out in one go. Header
 * values are taken as given and not checked against the pixels, so a test can make a mismatched
 * file.
 */
#include "tga_writer.h"

#include <fstream>

Bytes tga_bytes(const TgaHeader& h, const Bytes& pixels) {
  // The header is 18 bytes; the nine zeros are the colour map's description and the picture's
  // origin. Sizes go low byte first: a width of 300 is stored as 44, 1.
  Bytes file = {static_cast<unsigned char>(h.id.size()),
                static_cast<unsigned char>(h.colour_map_type),
                static_cast<unsigned char>(h.type),
                0, 0, 0, 0, 0, 0, 0, 0, 0,
                static_cast<unsigned char>(h.width & 0xFF),
                static_cast<unsigned char>(h.width >> 8),
                static_cast<unsigned char>(h.height & 0xFF),
                static_cast<unsigned char>(h.height >> 8),
                static_cast<unsigned char>(h.depth),
                static_cast<unsigned char>(h.descriptor)};
  for (char c : h.id) file.push_back(static_cast<unsigned char>(c));
  file.insert(file.end(), pixels.begin(), pixels.end());
  return file;
}

void write_tga(const std::string& path, const TgaHeader& header, const Bytes& pixels) {
  const Bytes file = tga_bytes(header, pixels);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()),
                                              static_cast<std::streamsize>(file.size()));
}

void write_solid_tga(const std::string& path, int width, int height, int depth, int r, int g, int b, int a) {
  Bytes pixel;
  // One byte per pixel, taken from a; r, g and b are ignored.
  if (depth == 8) {
    pixel = {static_cast<unsigned char>(a)};
  } else {
    pixel = {static_cast<unsigned char>(b), static_cast<unsigned char>(g), static_cast<unsigned char>(r)};
    if (depth == 32) pixel.push_back(static_cast<unsigned char>(a));
  }
  Bytes pixels;
  for (int i = 0; i < width * height; i++) pixels.insert(pixels.end(), pixel.begin(), pixel.end());
  // The fields not named keep the header's defaults.
  write_tga(path, {.width = width, .height = height, .depth = depth}, pixels);
}
