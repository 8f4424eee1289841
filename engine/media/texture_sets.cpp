/*
 * Looks up the pictures a game state shows and loads them under fixed GL texture names. A table
 * row pairs a state with one list of files; texture_set_files finds the row and load_texture_set
 * walks its list, uploading file by file. The names are shared between the lists: 0 is one logo in
 * the intro, another in the main menu and a ship in flight. Loading a set therefore replaces what
 * an earlier one put under the same names, and names it does not list keep their pictures.
 */
#include "media/texture_sets.h"

#include "media/tga.h"
#include "shell/game_state.h"

namespace {

constexpr TextureFile INTRO_SET[] = {
    {0, "./tex/tex_logo_kzrv.tga"},
    {1, "./tex/tex_logo_gl.tga"},
    {2, "./tex/tex_logo_fmod.tga"},
};

constexpr TextureFile MAIN_MENU_SET[] = {
    {0, "./tex/tex_logo_vya.tga"},
    {1, "./tex/tex_pointer.tga"},
    {2, "./tex/tex_menu_main1.tga"},
    {3, "./tex/tex_menu_main2.tga"},
    {4, "./tex/tex_menu_main3.tga"},
    {5, "./tex/tex_menu_main4.tga"},
    {6, "./tex/tex_menu_main5.tga"},
    {7, "./tex/tex_menu_main6.tga"},
};

// The digits take ten names in a row, so the picture of digit d is at TEX_DIGIT_0 + d. These names
// must stay clear of 0..12, because a later entry with the same name would replace the earlier
// picture.
constexpr TextureFile SETTINGS_SET[] = {
    {0, "./tex/tex_logo_vya.tga"},
    {1, "./tex/tex_pointer.tga"},
    {2, "./tex/tex_menu_settings_sound.tga"},
    {3, "./tex/tex_menu_settings_music.tga"},
    {4, "./tex/tex_menu_settings_off.tga"},
    {5, "./tex/tex_menu_settings_on.tga"},
    {6, "./tex/tex_menu_settings_keys.tga"},
    {7, "./tex/tex_menu_settings_sound_volume.tga"},
    {8, "./tex/tex_menu_settings_music_volume.tga"},
    {9, "./tex/tex_menu_settings_video.tga"},
    {10, "./tex/tex_menu_settings_windowed.tga"},
    {11, "./tex/tex_menu_settings_full_screen.tga"},
    {12, "./tex/tex_menu_settings_restart.tga"},
    {TEX_DIGIT_0 + 0, "./tex/tex_alfa_0.tga"},
    {TEX_DIGIT_0 + 1, "./tex/tex_alfa_1.tga"},
    {TEX_DIGIT_0 + 2, "./tex/tex_alfa_2.tga"},
    {TEX_DIGIT_0 + 3, "./tex/tex_alfa_3.tga"},
    {TEX_DIGIT_0 + 4, "./tex/tex_alfa_4.tga"},
    {TEX_DIGIT_0 + 5, "./tex/tex_alfa_5.tga"},
    {TEX_DIGIT_0 + 6, "./tex/tex_alfa_6.tga"},
    {TEX_DIGIT_0 + 7, "./tex/tex_alfa_7.tga"},
    {TEX_DIGIT_0 + 8, "./tex/tex_alfa_8.tga"},
    {TEX_DIGIT_0 + 9, "./tex/tex_alfa_9.tga"},
};

constexpr TextureFile STAGE_SELECT_SET[] = {
    {0, "./tex/tex_logo_vya.tga"},
    {1, "./tex/tex_pointer.tga"},
    {2, "./tex/tex_text_message_stage1.tga"},
};

constexpr TextureFile HIGHSCORES_SET[] = {
    {0, "./tex/tex_logo_vya.tga"},
    {1, "./tex/tex_menu_scores.tga"},
};

constexpr TextureFile CREDITS_SET[] = {
    {0, "./tex/tex_logo_kzrv.tga"},
};

// Captions follow the order of the big ships: ship n in 0..2 has its caption at n + 4, so ship 1
// has 5. The flight sets list the ships in the same order.
constexpr TextureFile SHIP_SELECT_SET[] = {
    {0, "./tex/tex_ship_sarune_big.tga"},
    {1, "./tex/tex_ship_morrask_big.tga"},
    {2, "./tex/tex_ship_tessaline_big.tga"},
    {3, "./tex/tex_text_select_ship.tga"},
    {4, "./tex/tex_text_ship_sarune.tga"},
    {5, "./tex/tex_text_ship_morrask.tga"},
    {6, "./tex/tex_text_ship_tessaline.tga"},
};

// Ids 0..2 are the ship types; 4..6 the rock pictures of the stage scripts.
constexpr TextureFile NAV1_SET[] = {
    {0, "./tex/tex_ship_sarune.tga"},
    {1, "./tex/tex_ship_morrask.tga"},
    {2, "./tex/tex_ship_tessaline.tga"},
    {4, "./tex/tex_back_rock1.tga"},
    {5, "./tex/tex_back_rock2.tga"},
    {6, "./tex/tex_back_rock3.tga"},
    {7, "./tex/tex_maps_stage1_1.tga"},
    {8, "./tex/tex_ship_shield.tga"},
    {TEX_GUN_LASER, "./tex/tex_gun_laser.tga"},
    {TEX_GUN_ION, "./tex/tex_gun_ion.tga"},
    {TEX_GUN_NEUTRON, "./tex/tex_gun_neutron.tga"},
    {TEX_STAGE_BANNER, "./tex/tex_text_message_stage1.tga"},
    {TEX_NAV_COMPLETE, "./tex/tex_text_message_nav_complete.tga"},
    {TEX_GAME_OVER, "./tex/tex_text_message_game_over.tga"},
    {TEX_HUD, "./tex/tex_hud.tga"},
    {TEX_QUIT_QUESTION, "./tex/tex_text_message_quit.tga"},
};

// Leaves 5, 6 and the stage banner as the first NAV loaded them.
constexpr TextureFile NAV2_SET[] = {
    {0, "./tex/tex_ship_sarune.tga"},
    {1, "./tex/tex_ship_morrask.tga"},
    {2, "./tex/tex_ship_tessaline.tga"},
    {4, "./tex/tex_back_rock1.tga"},
    {7, "./tex/tex_maps_stage1_2.tga"},
    {8, "./tex/tex_ship_shield.tga"},
    {9, "./tex/tex_ship_gharn.tga"},
    {TEX_GUN_LASER, "./tex/tex_gun_laser.tga"},
    {TEX_GUN_ION, "./tex/tex_gun_ion.tga"},
    {TEX_GUN_NEUTRON, "./tex/tex_gun_neutron.tga"},
    {TEX_NAV_COMPLETE, "./tex/tex_text_message_nav_complete.tga"},
    {TEX_GAME_OVER, "./tex/tex_text_message_game_over.tga"},
    {TEX_HUD, "./tex/tex_hud.tga"},
    {TEX_QUIT_QUESTION, "./tex/tex_text_message_quit.tga"},
};

struct TextureSet {
  int state;
  // A view only; the arrays above have static storage, so it stays valid for the whole run.
  std::span<const TextureFile> files;
};

constexpr TextureSet TEXTURE_SETS[] = {
    {STATE_INTRO, INTRO_SET},
    {STATE_MAIN_MENU, MAIN_MENU_SET},
    {STATE_SETTINGS, SETTINGS_SET},
    {STATE_SHIP_SELECT, SHIP_SELECT_SET},
    {STATE_STAGE_SELECT, STAGE_SELECT_SET},
    {STATE_HIGHSCORES, HIGHSCORES_SET},
    {STATE_CREDITS, CREDITS_SET},
    {STATE_NAV1, NAV1_SET},
    {STATE_NAV2, NAV2_SET},
};

}  // namespace

std::span<const TextureFile> texture_set_files(int state) {
  for (const TextureSet& set : TEXTURE_SETS) {
    if (set.state == state) return set.files;
  }
  // A state without a row gets an empty list, so load_texture_set then loads nothing and the
  // texture names keep their pictures.
  return {};
}

// Uploads through load_tga_texture, so a GL context must be current. A picture that fails does not
// stop the ones after it.
void load_texture_set(int state) {
  for (const TextureFile& file : texture_set_files(state)) load_tga_texture(file.path, file.id);
}
