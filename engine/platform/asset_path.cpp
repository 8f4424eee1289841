/*
 * Picks the path a game file is read from, trying the working folder before the data folder.
 */
#include "platform/asset_path.h"

#include <sys/stat.h>

#include "install_layout.h"

namespace {

constexpr const char* HERE = "./";

bool exists(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0;
}

}  // namespace

std::string asset_path_in(const char* path, const std::string& data_folder) {
  const std::string name = path;
  if (data_folder.empty() || name.empty() || name[0] == '/' || exists(name)) return name;
  // "./tex/tex_hud.tga" becomes "tex/tex_hud.tga", ready to follow the folder's trailing slash.
  const std::string relative = name.compare(0, 2, HERE) == 0 ? name.substr(2) : name;
  const std::string installed = data_folder + relative;
  return exists(installed) ? installed : name;
}

std::string asset_path(const char* path) {
  // Looked up once, at the first call, then reused.
  static const std::string folder = data_folder();
  return asset_path_in(path, folder);
}
