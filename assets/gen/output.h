#pragma once
// Where the generator writes, and the record of what it wrote for the review listing.

#include <string>
#include <vector>

struct ReviewSound {
  std::string file;
  std::vector<float> samples;  // as written, 44.1 kHz mono
};

struct GenContext {
  std::string out_dir;  // the run folder: tex/, sfx/, mus/ go below it
  std::vector<std::string> sound_listing;  // one line per sound: name, length, peak
  int keep_sounds;                          // 1: keep every sound for the review sheet
  std::vector<ReviewSound> sounds;
};

// A path as the game names it ("./tex/tex_hud.tga") below the run folder ("tex/tex_hud.tga").
std::string below_run_folder(const std::string& game_path);
// Where a file of the game goes in the run folder being written.
std::string out_path(const GenContext& ctx, const std::string& game_path);
void write_file(const std::string& path, const void* data, size_t size);
void make_dir(const std::string& path);
