#pragma once
// TGA files built by the tests themselves: any header, any pixel bytes (in file order).

#include <string>
#include <vector>

using Bytes = std::vector<unsigned char>;

struct TgaHeader {
  int type = 2;
  int colour_map_type = 0;
  int width = 2;
  int height = 2;
  int depth = 32;
  int descriptor = 0;
  std::string id{};
};

Bytes tga_bytes(const TgaHeader& header, const Bytes& pixels);
void write_tga(const std::string& path, const TgaHeader& header, const Bytes& pixels);
// A picture of one colour, B,G,R(,A) or a single alpha byte per pixel as the depth asks.
void write_solid_tga(const std::string& path, int width, int height, int depth, int r, int g, int b,
                     int a = 255);
