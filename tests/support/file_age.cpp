/*
 * Moves a path's access time back along with its modification time, to whole seconds.
 */
#include "file_age.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>

bool set_file_age(const std::string& path, int seconds) {
  const timespec then = {std::time(nullptr) - seconds, 0};
  const timespec times[2] = {then, then};
  return utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
