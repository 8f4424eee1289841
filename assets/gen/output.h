#pragma once
// Where the generator writes, and the record of what it wrote for the review listing.

#include <string>
#include <vector>

struct GenContext {
  std::string out_dir;  // the run folder: tex/, sfx/, mus/ go below it
  std::vector<std::string> sound_listing;  // one line per sound: name, length, peak
};

std::string out_path(const GenContext& ctx, const std::string& relative);
void write_file(const std::string& path, const void* data, size_t size);
void make_dir(const std::string& path);
