/*
 * Maps the game's own file names into the run folder and creates files and folders there. Failure
 * ends the program with exit status 2, so callers need no error check.
 */
#include "output.h"

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>

std::string below_run_folder(const std::string& game_path) {
  return game_path.starts_with("./") ? game_path.substr(2) : game_path;
}

std::string out_path(const GenContext& ctx, const std::string& game_path) {
  return ctx.out_dir + "/" + below_run_folder(game_path);
}

void write_file(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  // fclose is checked too, since buffered bytes may fail to reach the disk there.
  if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
    std::fprintf(stderr, "vya_assetgen: cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

void make_dir(const std::string& path) {
  // An existing directory is accepted; missing parents are not created.
  if (mkdir(path.c_str(), 0755) != 0) {
    struct stat st;
    if (stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
      std::fprintf(stderr, "vya_assetgen: cannot create %s\n", path.c_str());
      std::exit(2);
    }
  }
}
