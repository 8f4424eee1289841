#pragma once
// The fixed pictures of each screen, loaded under fixed GL texture names on entry.

#include <span>

#include "media/asset_names.h"

struct TextureFile {
  unsigned id;
  const char* path;
};

// The pictures of a screen in load order; empty for a state with no set of its own.
std::span<const TextureFile> texture_set_files(int state);

// Loads every picture of the state's set; a picture that fails keeps the name's older image and
// is reported once (platform/report.h).
void load_texture_set(int state);
