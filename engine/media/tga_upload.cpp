// The loader's GL half: a decoded picture becomes level 0 of a fixed texture name.
#include <GL/gl.h>

#include "media/tga.h"

namespace {

void upload_texture(unsigned texture_id, const TgaImage& image) {
  glBindTexture(GL_TEXTURE_2D, texture_id);
  // Rows of 3-byte and 1-byte pixels follow each other with no padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, static_cast<float>(GL_MODULATE));
  glTexImage2D(GL_TEXTURE_2D, 0, image.format, image.width, image.height, 0, image.format,
               GL_UNSIGNED_BYTE, image.pixels.get());
}

}  // namespace

int load_tga_texture(const char* path, unsigned texture_id) {
  TgaImage image;
  const int code = read_tga_picture(path, &image);
  if (code != TGA_LOADED) return code;
  upload_texture(texture_id, image);
  return TGA_LOADED;
}
