// The loader's file half: the picture the game names, found where asset_path says, read whole.
#include <unistd.h>

#include <cstdio>

#include "media/tga.h"
#include "platform/asset_path.h"
#include "platform/report.h"
#include "safe_file.h"

// Opened read-only: a picture must load from an installation the player cannot write to. Only
// a regular file is a picture: a pipe or a device in its place counts as missing.
int read_tga_picture(const char* path, TgaImage* image) {
  const int fd = open_regular_file(asset_path(path).c_str());
  FILE* file = fd < 0 ? nullptr : fdopen(fd, "rb");
  if (!file) {
    if (fd >= 0) close(fd);
    return TGA_ERR_OPEN;
  }
  return read_tga_file(file, image);
}

void report_picture_not_loaded(const char* path, int result) {
  report_once("picture", path, "not loaded",
              result == TGA_ERR_OPEN ? unreadable_reason(asset_path(path)) : tga_problem(result));
}
