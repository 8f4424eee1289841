#include "folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

constexpr mode_t LOCK_FILE_MODE = 0644;
// Never follows a link, never stalls on a pipe, never passed on to a program started later (a
// game started by the launcher must not hold the launcher's lock after it).
constexpr int OPEN_FLAGS = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

// The locks this process holds, open until it ends.
std::vector<int> held;

bool same_file(int a, int b) {
  struct stat first, second;
  return fstat(a, &first) == 0 && fstat(b, &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// A regular file at path, made if missing; read-only where it may not be written (another
// user's), which locks all the same. -1 when there is none.
int open_lock_file(const std::string& path, bool make) {
  int fd = open(path.c_str(), O_RDWR | (make ? O_CREAT : 0) | OPEN_FLAGS, LOCK_FILE_MODE);
  if (fd < 0 && errno == EACCES) fd = open(path.c_str(), O_RDONLY | OPEN_FLAGS);
  struct stat file;
  if (fd >= 0 && (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode))) {
    close(fd);
    fd = -1;
  }
  return fd;
}

bool lock_without_waiting(int fd, int operation) {
  while (flock(fd, operation | LOCK_NB) != 0) {
    if (errno != EINTR) return false;
  }
  return true;
}

}  // namespace

FolderLock hold_folder_lock(const std::string& path) {
  const int fd = open_lock_file(path, true);
  if (fd < 0) return FolderLock::UNAVAILABLE;
  for (int mine : held) {
    if (!same_file(fd, mine)) continue;
    close(fd);
    return FolderLock::HELD;
  }
  if (!lock_without_waiting(fd, LOCK_EX)) {
    const int error = errno;
    close(fd);
    return error == EWOULDBLOCK ? FolderLock::HELD_ELSEWHERE : FolderLock::UNAVAILABLE;
  }
  held.push_back(fd);
  return FolderLock::HELD;
}

bool folder_lock_held_elsewhere(const std::string& path) {
  const int fd = open_lock_file(path, false);
  if (fd < 0) return false;
  for (int mine : held) {
    if (!same_file(fd, mine)) continue;
    close(fd);
    return false;
  }
  const bool taken = lock_without_waiting(fd, LOCK_SH);
  const int error = errno;
  close(fd);  // lets the look's own lock go
  return !taken && error == EWOULDBLOCK;
}
