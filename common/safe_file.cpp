#include "safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <utility>

namespace {

constexpr const char* TEMP_INFIX = ".tmp.";
constexpr const char* TEMP_UNIQUE = "XXXXXX";  // mkstemp's template: six letters or digits
constexpr std::size_t TEMP_UNIQUE_CHARS = 6;
constexpr mode_t NEW_FILE_MODE = 0666;
constexpr std::size_t READ_CHUNK = 64 * 1024;

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// The replaced file keeps its permissions; a new one gets those an ordinary create would.
mode_t file_mode(const std::string& path) {
  struct stat old_file;
  if (stat(path.c_str(), &old_file) == 0) return old_file.st_mode & 07777;
  mode_t mask = umask(0);
  umask(mask);
  return NEW_FILE_MODE & ~mask;
}

bool is_temp_unique_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// name is prefix followed by exactly the six characters mkstemp puts in.
bool is_temp_name(const std::string& name, const std::string& prefix) {
  if (name.size() != prefix.size() + TEMP_UNIQUE_CHARS || name.compare(0, prefix.size(), prefix) != 0)
    return false;
  for (std::size_t i = prefix.size(); i < name.size(); ++i)
    if (!is_temp_unique_char(name[i])) return false;
  return true;
}

bool is_abandoned(const struct stat& file, time_t now) {
  return S_ISREG(file.st_mode) && file.st_uid == geteuid() &&
         file.st_mtime <= now - STALE_TEMP_SECONDS;
}

}  // namespace

int open_regular_file(const char* path) {
  // Without O_NONBLOCK the open of a pipe would wait for a writer that may never come.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat file;
  if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode)) {
    close(fd);
    return -1;
  }
  return fd;
}

bool read_regular_file(const std::string& path, std::size_t max_bytes, std::string& text) {
  int fd = open_regular_file(path.c_str());
  if (fd < 0) return false;
  std::string content;
  char buffer[READ_CHUNK];
  bool ok = true;
  while (ok && content.size() < max_bytes) {
    ssize_t n = read(fd, buffer, std::min(sizeof buffer, max_bytes - content.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n == 0) break;
    ok = n > 0;
    if (ok) content.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  if (!ok) return false;
  text = std::move(content);
  return true;
}

bool replace_file(const std::string& path, const std::string& text) {
  std::string temp_path = path + TEMP_INFIX + TEMP_UNIQUE;
  int fd = mkstemp(temp_path.data());
  if (fd < 0) return false;
  bool written = write_all(fd, text) && fchmod(fd, file_mode(path)) == 0 && fsync(fd) == 0;
  written = close(fd) == 0 && written;
  if (written && std::rename(temp_path.c_str(), path.c_str()) == 0) return true;
  const int failure = errno;
  unlink(temp_path.c_str());
  errno = failure;
  return false;
}

void sweep_stale_temp_files(const std::string& path) {
  std::size_t slash = path.rfind('/');
  std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  std::string prefix = path.substr(slash == std::string::npos ? 0 : slash + 1) + TEMP_INFIX;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    struct stat file;
    if (is_temp_name(entry->d_name, prefix) &&
        fstatat(dirfd(dir), entry->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 &&
        is_abandoned(file, now)) {
      unlinkat(dirfd(dir), entry->d_name, 0);
    }
  }
  closedir(dir);
}
