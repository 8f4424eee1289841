#pragma once
// The fixed pictures of each screen, loaded under fixed GL texture names on entry.

#include <span>

#include "media/asset_names.h"

struct TextureFile {
  unsigned id;
  const char* path;
};

// The screens' sets of pictures; which screen loads which is the screen table's (shell/screen_table.h).
enum TextureSetId {
  NO_TEXTURE_SET,
  INTRO_SET,
  MAIN_MENU_SET,
  SETTINGS_SET,
  SHIP_SELECT_SET,
  STAGE_SELECT_SET,
  HIGHSCORES_SET,
  CREDITS_SET,
  NAV1_SET,
  NAV2_SET,
  CONTROLS_SET,
  TEXTURE_SET_COUNT,
};

// The pictures of a set in load order; empty for NO_TEXTURE_SET.
std::span<const TextureFile> texture_set_files(TextureSetId set);

// Loads every picture of the set; a picture that fails keeps the name's older image and is
// reported once (platform/report.h).
void load_texture_set(TextureSetId set);
