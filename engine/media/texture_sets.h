#pragma once
// The fixed pictures of each screen, loaded under fixed GL texture names on entry.

#include <span>

// Flight overlays and shot pictures.
constexpr unsigned TEX_QUIT_QUESTION = 512;
constexpr unsigned TEX_HUD = 513;
constexpr unsigned TEX_GAME_OVER = 514;
constexpr unsigned TEX_NAV_COMPLETE = 515;
constexpr unsigned TEX_STAGE_BANNER = 516;
constexpr unsigned TEX_GUN_LASER = 517;
constexpr unsigned TEX_GUN_ION = 518;
constexpr unsigned TEX_GUN_NEUTRON = 519;
// Digits 0..9 of the settings menu: TEX_DIGIT_0 + digit.
constexpr unsigned TEX_DIGIT_0 = 100;

struct TextureFile {
  unsigned id;
  const char* path;
};

// The pictures of a screen in load order; empty for a state with no set of its own.
std::span<const TextureFile> texture_set_files(int state);

// Loads every picture of the state's set; a picture that fails keeps the name's older image.
void load_texture_set(int state);
