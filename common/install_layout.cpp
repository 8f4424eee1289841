/*
 * Derives the data folder from where the running executable lies and the player's folder from the
 * environment. Non-empty paths end in '/', so a file name can be appended directly. Only
 * make_player_folder creates anything on disk.
 */
#include "install_layout.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char* PLAYER_SUBFOLDER = "vya/";
constexpr const char* DEFAULT_DATA_HOME = "/.local/share/";
// The folders the install rules use, relative to the prefix.
constexpr const char* PROGRAMS_FROM_PREFIX = VYA_INSTALL_PROGRAM_DIR "/";
constexpr const char* DATA_FROM_PREFIX = VYA_INSTALL_DATA_DIR "/";
constexpr mode_t PLAYER_FOLDER_MODE = 0700;

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool is_absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// mkdir -p: every missing folder on the way is made; existing ones are left as they are.
// 0, or the errno of the first step that failed.
int make_folders(const std::string& path) {
  // Starting at 1 skips the root slash. Only parts followed by '/' are made, so path must end in
  // one.
  for (size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
    const std::string folder = path.substr(0, end);
    if (mkdir(folder.c_str(), PLAYER_FOLDER_MODE) != 0 && errno != EEXIST) return errno;
  }
  // EEXIST also comes from a plain file of that name, so the finished path is checked here.
  struct stat info;
  if (stat(path.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

}  // namespace

std::string program_folder() {
  std::vector<char> buffer(4096);
  ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
  // readlink cuts a long path silently, so a full buffer counts as failure.
  if (n <= 0 || size_t(n) >= buffer.size()) return "./";
  std::string path(buffer.data(), size_t(n));
  return path.substr(0, path.rfind('/') + 1);
}

std::string installed_data_folder_of(const std::string& program_folder) {
  const std::string programs = std::string("/") + PROGRAMS_FROM_PREFIX;
  if (!ends_with(program_folder, programs)) return "";
  // The + 1 keeps the slash both parts share: "/usr/lib/games/vya/" has 19 characters, the suffix
  // 15, so 5 remain, "/usr/".
  return program_folder.substr(0, program_folder.size() - programs.size() + 1) + DATA_FROM_PREFIX;
}

const std::string& installed_data_folder() {
  static const std::string folder = installed_data_folder_of(program_folder());
  return folder;
}

std::string data_folder() {
  return installed_data_folder().empty() ? program_folder() : installed_data_folder();
}

std::string player_folder() {
  const char* data_home = std::getenv("XDG_DATA_HOME");
  if (is_absolute(data_home)) return std::string(data_home) + "/" + PLAYER_SUBFOLDER;
  const char* home = std::getenv("HOME");
  if (is_absolute(home)) return std::string(home) + DEFAULT_DATA_HOME + PLAYER_SUBFOLDER;
  return "";
}

PlayerFolder make_player_folder() {
  PlayerFolder folder{player_folder()};
  // With an empty path error stays 0, so callers must check path as well.
  if (!folder.path.empty()) folder.error = make_folders(folder.path);
  return folder;
}
