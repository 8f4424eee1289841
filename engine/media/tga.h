#pragma once
// Uncompressed TGA pictures turned into GL textures under names the caller chooses.
// Accepted: no colour map, image type 2 or 3, 8/24/32 bits per pixel, both sides a power of
// two from 2 to 512. The parsing (everything but the upload) needs no GL.

#include <cstddef>
#include <cstdio>
#include <memory>

enum TgaResult {
  TGA_LOADED = 1,
  TGA_ERR_OPEN = 13,
  TGA_ERR_TYPE = 14,
  TGA_ERR_SIZE = 15,
  TGA_ERR_DEPTH = 16,
  TGA_ERR_READ = 17,
};

constexpr int TGA_HEADER_SIZE = 18;
constexpr int TGA_MIN_SIDE = 2;
constexpr int TGA_MAX_SIDE = 512;

// GL format of the block the pixel reader read last (GL_RGBA, GL_RGB or GL_ALPHA); 0 at start.
extern int texture_pixel_format;

using TgaPixels = std::unique_ptr<unsigned char[]>;

// A decoded picture: rows bottom-up, R,G,B(,A) or alpha bytes, ready for upload.
struct TgaImage {
  TgaPixels pixels;
  int width = 0;
  int height = 0;
  int format = 0;
};

// Reads the picture at path and uploads it as level 0 of GL texture texture_id, replacing what
// the name held. Returns a TgaResult; on failure nothing is uploaded. Needs a current GL context.
int load_tga_texture(const char* path, unsigned texture_id);

// Decodes the picture the game names path (asset_path finds it): TGA_ERR_OPEN when no regular file
// is there. Fills image on TGA_LOADED.
int read_tga_picture(const char* path, TgaImage* image);
// Decodes a whole TGA file from an open stream and closes the stream. Fills image on TGA_LOADED.
int read_tga_file(FILE* file, TgaImage* image);
// The same decoding on a file image in memory.
int decode_tga_memory(const unsigned char* data, std::size_t size, TgaImage* image);

int is_power_of_two_size(int n);

// What a result other than TGA_LOADED says about the file, in a few words.
const char* tga_problem(int code);
// One line on standard error, once per picture, naming the picture the game could not load and why.
void report_picture_not_loaded(const char* path, int result);

// Reads pixel_count pixels of the given depth from the file's current position and converts them
// to GL byte order; sets texture_pixel_format. Returns nothing on a short read or a bad depth.
TgaPixels read_tga_pixels(FILE* file, int pixel_count, int depth);
TgaPixels read_pixels_rgba(FILE* file, int pixel_count);
TgaPixels read_pixels_rgb(FILE* file, int pixel_count);
TgaPixels read_pixels_alpha(FILE* file, int pixel_count);

// Closes the file and hands back code, so each failure after the open is one step.
int close_and_return(FILE* file, int code);
