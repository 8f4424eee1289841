#include "safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

namespace {

constexpr const char* TEMP_INFIX = ".tmp.";
constexpr const char* TEMP_UNIQUE = "XXXXXX";  // mkstemp's template: six letters or digits
constexpr std::size_t TEMP_UNIQUE_CHARS = 6;
constexpr mode_t NEW_FILE_MODE = 0666;
constexpr std::size_t READ_CHUNK = 64 * 1024;
constexpr std::size_t BYTES_PER_MIB = 1024 * 1024;
// A descriptor's own name: opening it opens the very file the descriptor stands for.
constexpr const char* DESCRIPTOR_FOLDER = "/proc/self/fd/";
constexpr const char* NOT_A_REGULAR_FILE = "not a regular file";

// The process's umask, read once as the program starts, before it has a second thread: reading
// it means setting it, and a file another thread made meanwhile would get no mask at all.
const mode_t PROCESS_UMASK = [] {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}();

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

// The file a save replaces: for a link that leads to a regular file, that file, so the link
// keeps working; otherwise path itself, whatever stands there (a device, a pipe, a link that
// leads to no regular file is replaced by the new file).
std::string replaced_file(const std::string& path) {
  struct stat entry;
  if (lstat(path.c_str(), &entry) != 0 || !S_ISLNK(entry.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return path;
  const std::string target = resolved;
  std::free(resolved);
  struct stat file;
  return stat(target.c_str(), &file) == 0 && S_ISREG(file.st_mode) ? target : path;
}

// A replaced regular file keeps its permissions; a new one gets those an ordinary create would,
// also in place of a device or a link, whose own bits (a device's 0666) are nobody's choice for a
// player's file.
mode_t file_mode(const std::string& path) {
  struct stat old_file;
  if (lstat(path.c_str(), &old_file) == 0 && S_ISREG(old_file.st_mode)) return old_file.st_mode & 07777;
  return NEW_FILE_MODE & ~PROCESS_UMASK;
}

bool is_temp_unique_char(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// The name of the file whose temporary file name is, or "" if name is no temporary file's.
std::string_view temp_target(std::string_view name) {
  const std::size_t suffix = std::char_traits<char>::length(TEMP_INFIX) + TEMP_UNIQUE_CHARS;
  if (name.size() <= suffix) return {};
  const std::string_view target = name.substr(0, name.size() - suffix);
  const std::string_view unique = name.substr(name.size() - TEMP_UNIQUE_CHARS);
  if (name.substr(target.size(), suffix - TEMP_UNIQUE_CHARS) != TEMP_INFIX ||
      !std::all_of(unique.begin(), unique.end(), is_temp_unique_char))
    return {};
  return target;
}

bool is_abandoned(const struct stat& file, time_t now) {
  return S_ISREG(file.st_mode) && file.st_uid == geteuid() &&
         file.st_mtime <= now - STALE_TEMP_SECONDS;
}

// Reads up to limit bytes of fd after what content holds; 0, or the errno of a failed read.
int read_up_to(int fd, std::size_t limit, std::string& content) {
  char buffer[READ_CHUNK];
  while (content.size() < limit) {
    const ssize_t n = read(fd, buffer, std::min(sizeof buffer, limit - content.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) break;
    content.append(buffer, static_cast<std::size_t>(n));
  }
  return 0;
}

// A handle that only names what path leads to (symbolic links followed), with its type and size:
// a device or a pipe named so is not opened, so none of what its opening sets off happens.
// -1 when nothing can be named.
int look_at(const char* path, struct stat& file) {
  const int named = open(path, O_PATH | O_CLOEXEC);
  if (named < 0 || fstat(named, &file) == 0) return named;
  const int error = errno;
  close(named);
  errno = error;
  return -1;
}

// Opens the file a handle of look_at names: the one looked at, even if another file has taken its
// name since.
int reopen(int named, int flags) {
  const std::string path = DESCRIPTOR_FOLDER + std::to_string(named);
  return open(path.c_str(), flags | O_NOCTTY | O_CLOEXEC);
}

FileRead read_looked_at(int named, const struct stat& file, std::size_t max_bytes, std::string& text) {
  if (!S_ISREG(file.st_mode)) return {FileRead::ABSENT};
  if (static_cast<std::uintmax_t>(file.st_size) > max_bytes) return {FileRead::TOO_LARGE};
  const int fd = reopen(named, O_RDONLY);
  if (fd < 0) return {FileRead::UNREADABLE, errno};
  // One byte past the limit tells a file that grew since it was looked at.
  std::string content;
  content.reserve(static_cast<std::size_t>(file.st_size) + 1);
  const int error = read_up_to(fd, max_bytes + 1, content);
  close(fd);
  if (error != 0) return {FileRead::UNREADABLE, error};
  if (content.size() > max_bytes) return {FileRead::TOO_LARGE};
  text = std::move(content);
  return {FileRead::WHOLE};
}

}  // namespace

int open_regular_file(const char* path) {
  struct stat file;
  const int named = look_at(path, file);
  if (named < 0) return -1;
  const int fd = S_ISREG(file.st_mode) ? reopen(named, O_RDONLY) : -1;
  close(named);
  return fd;
}

FileOpen open_regular_file_for_writing(const std::string& path) {
  struct stat file;
  const int named = look_at(path.c_str(), file);
  if (named < 0) {
    if (errno != ENOENT) return {-1, std::strerror(errno)};
    // Made exclusively: whatever took the name meanwhile (a pipe, a link) is not opened.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, NEW_FILE_MODE);
    return fd >= 0 ? FileOpen{fd, ""} : FileOpen{-1, std::strerror(errno)};
  }
  FileOpen opened{-1, NOT_A_REGULAR_FILE};
  if (S_ISREG(file.st_mode)) {
    opened.fd = reopen(named, O_WRONLY | O_TRUNC);
    opened.problem = opened.fd >= 0 ? "" : std::strerror(errno);
  }
  close(named);
  return opened;
}

FileRead read_whole_file(const std::string& path, std::size_t max_bytes, std::string& text) {
  struct stat file;
  const int named = look_at(path.c_str(), file);
  if (named < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return {FileRead::ABSENT};
    return {FileRead::UNREADABLE, errno};
  }
  const FileRead read = read_looked_at(named, file, max_bytes, text);
  close(named);
  return read;
}

std::string unread_reason(const FileRead& read, std::size_t max_bytes) {
  if (read.outcome == FileRead::UNREADABLE) return std::strerror(read.error);
  if (max_bytes % BYTES_PER_MIB == 0) return "larger than " + std::to_string(max_bytes / BYTES_PER_MIB) + " MiB";
  return "larger than " + std::to_string(max_bytes) + " bytes";
}

bool replace_file(const std::string& path, const std::string& text) {
  const std::string replaced = replaced_file(path);
  std::string temp_path = replaced + TEMP_INFIX + TEMP_UNIQUE;
  int fd = mkstemp(temp_path.data());
  if (fd < 0) return false;
  const bool synced = write_all(fd, text) && fchmod(fd, file_mode(replaced)) == 0 && fsync(fd) == 0;
  // Linux lets the descriptor go even when a signal interrupts close, and after a good fsync the
  // text is on the disk already: such a close has taken nothing away.
  const bool closed = close(fd) == 0 || (synced && errno == EINTR);
  if (synced && closed && std::rename(temp_path.c_str(), replaced.c_str()) == 0) return true;
  const int failure = errno;
  unlink(temp_path.c_str());
  errno = failure;
  return false;
}

void sweep_stale_temp_files(const std::string& path) {
  for (const std::string& file : {path, replaced_file(path)}) {
    const std::size_t slash = file.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : file.substr(0, slash + 1);
    const std::string name = file.substr(slash == std::string::npos ? 0 : slash + 1);
    sweep_stale_temp_files_in(folder, [&](std::string_view target) { return target == name; });
  }
}

void sweep_stale_temp_files_in(const std::string& folder,
                               const std::function<bool(std::string_view name)>& is_target) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  time_t now = std::time(nullptr);
  while (const dirent* entry = readdir(dir)) {
    const std::string_view target = temp_target(entry->d_name);
    struct stat file;
    if (!target.empty() && is_target(target) &&
        fstatat(dirfd(dir), entry->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 &&
        is_abandoned(file, now)) {
      unlinkat(dirfd(dir), entry->d_name, 0);
    }
  }
  closedir(dir);
}
