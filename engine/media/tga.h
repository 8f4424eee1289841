#pragma once
// Uncompressed TGA pictures turned into GL textures under names the caller chooses.

#include <cstdio>

enum TgaResult {
  TGA_LOADED = 1,
  TGA_ERR_OPEN = 13,
  TGA_ERR_TYPE = 14,
  TGA_ERR_SIZE = 15,
  TGA_ERR_DEPTH = 16,
  TGA_ERR_READ = 17,
};

extern int texture_pixel_format;

int load_tga_texture(const char* path, unsigned texture_id);
int is_power_of_two_size(int n);
