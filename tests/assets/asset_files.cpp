#include "asset_files.h"

#include <fstream>
#include <iterator>

const std::vector<PictureFile> PICTURE_FILES = {
    // intro
    {"tex/tex_logo_kzrv.tga", 512, 256},
    {"tex/tex_logo_gl.tga", 128, 64},
    {"tex/tex_logo_fmod.tga", 64, 64},
    // menus
    {"tex/tex_logo_vya.tga", 512, 64},
    {"tex/tex_pointer.tga", 32, 32},
    {"tex/tex_menu_main1.tga", 256, 32},
    {"tex/tex_menu_main2.tga", 256, 32},
    {"tex/tex_menu_main3.tga", 256, 32},
    {"tex/tex_menu_main4.tga", 256, 32},
    {"tex/tex_menu_main5.tga", 256, 32},
    {"tex/tex_menu_main6.tga", 256, 32},
    {"tex/tex_menu_settings_sound.tga", 128, 32},
    {"tex/tex_menu_settings_music.tga", 128, 32},
    {"tex/tex_menu_settings_off.tga", 64, 32},
    {"tex/tex_menu_settings_on.tga", 64, 32},
    {"tex/tex_menu_settings_keys.tga", 256, 256},
    {"tex/tex_menu_settings_sound_volume.tga", 256, 32},
    {"tex/tex_menu_settings_music_volume.tga", 256, 32},
    {"tex/tex_menu_settings_video.tga", 128, 32},
    {"tex/tex_menu_settings_windowed.tga", 256, 32},
    {"tex/tex_menu_settings_full_screen.tga", 256, 32},
    {"tex/tex_menu_settings_restart.tga", 256, 32},
    {"tex/tex_alfa_0.tga", 16, 16},
    {"tex/tex_alfa_1.tga", 16, 16},
    {"tex/tex_alfa_2.tga", 16, 16},
    {"tex/tex_alfa_3.tga", 16, 16},
    {"tex/tex_alfa_4.tga", 16, 16},
    {"tex/tex_alfa_5.tga", 16, 16},
    {"tex/tex_alfa_6.tga", 16, 16},
    {"tex/tex_alfa_7.tga", 16, 16},
    {"tex/tex_alfa_8.tga", 16, 16},
    {"tex/tex_alfa_9.tga", 16, 16},
    {"tex/tex_text_message_stage1.tga", 512, 32},
    {"tex/tex_menu_scores.tga", 512, 256},
    {"tex/tex_ship_sarune_big.tga", 512, 256},
    {"tex/tex_ship_morrask_big.tga", 512, 256},
    {"tex/tex_ship_tessaline_big.tga", 512, 256},
    {"tex/tex_text_select_ship.tga", 512, 32},
    {"tex/tex_text_ship_sarune.tga", 512, 64},
    {"tex/tex_text_ship_morrask.tga", 512, 64},
    {"tex/tex_text_ship_tessaline.tga", 512, 64},
    // flight
    {"tex/tex_ship_sarune.tga", 64, 64},
    {"tex/tex_ship_morrask.tga", 64, 64},
    {"tex/tex_ship_tessaline.tga", 64, 64},
    {"tex/tex_ship_gharn.tga", 64, 64},
    {"tex/tex_back_rock1.tga", 64, 64},
    {"tex/tex_back_rock2.tga", 256, 128},
    {"tex/tex_back_rock3.tga", 128, 128},
    {"tex/tex_maps_stage1_1.tga", 64, 128},
    {"tex/tex_maps_stage1_2.tga", 64, 128},
    {"tex/tex_ship_shield.tga", 64, 16},
    {"tex/tex_gun_laser.tga", 4, 8},
    {"tex/tex_gun_ion.tga", 8, 8},
    {"tex/tex_gun_neutron.tga", 8, 8},
    {"tex/tex_text_message_nav_complete.tga", 256, 32},
    {"tex/tex_text_message_game_over.tga", 256, 32},
    {"tex/tex_hud.tga", 128, 512},
    {"tex/tex_text_message_quit.tga", 128, 32},
};

const std::vector<const char*> WAV_FILES = {
    "sfx/sfx_gun_2.wav",   "sfx/sfx_gun_5.wav",    "sfx/sfx_gun_6.wav",    "sfx/sfx_gun_7.wav",
    "sfx/sfx_gun_2_6.wav", "sfx/sfx_gun_2_7.wav",  "sfx/sfx_shield_1.wav", "sfx/sfx_shield_2.wav",
};

const std::vector<const char*> MP3_FILES = {
    "sfx/sfx_explosion.mp3",
    "sfx/sfx_voc_fighters_detected.mp3",
    "sfx/sfx_voc_nav_completed.mp3",
    "sfx/sfx_voc_stage_completed.mp3",
    "mus/mus_logo.mp3",
};

const std::vector<const char*> SONG_FILES = {"mus/mus_menu.mid", "mus/mus_stage_1.mid", "mus/mus_cred.mid"};

std::string dist_path(const std::string& relative) { return std::string(VYA_DIST_DIR) + "/" + relative; }

std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
