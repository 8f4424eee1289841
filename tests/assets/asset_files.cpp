/*
 * Holds the tables of pictures and sounds that the asset tests loop over, and the two steps that
 * fetch a file's content: dist_path turns a table's relative name into a path in the run folder,
 * and read_bytes loads that path whole. The names come from the game's own constants, so a renamed
 * asset changes here with the game.
 */
#include "asset_files.h"

#include <fstream>
#include <iterator>

#include "media/asset_names.h"

// Width and height are exact expectations, compared with both the TGA header and the loaded
// texture, so a resized picture needs its row changed too. Both sides must be powers of two from 2
// to 512.
const std::vector<PictureFile> PICTURE_FILES = {
    // intro
    {MAKER_LOGO_PICTURE, 512, 256},
    {OPENGL_LOGO_PICTURE, 128, 64},
    {SOUND_LOGO_PICTURE, 64, 64},
    // menus
    {TITLE_LOGO_PICTURE, 512, 64},
    {POINTER_PICTURE, 32, 32},
    {MAIN_MENU_ENTRY_PICTURES[0], 256, 32},
    {MAIN_MENU_ENTRY_PICTURES[1], 256, 32},
    {MAIN_MENU_ENTRY_PICTURES[2], 256, 32},
    {MAIN_MENU_ENTRY_PICTURES[3], 256, 32},
    {MAIN_MENU_ENTRY_PICTURES[4], 256, 32},
    {MAIN_MENU_ENTRY_PICTURES[5], 256, 32},
    {SETTINGS_SOUND_PICTURE, 128, 32},
    {SETTINGS_MUSIC_PICTURE, 128, 32},
    {SETTINGS_OFF_PICTURE, 64, 32},
    {SETTINGS_ON_PICTURE, 64, 32},
    {SETTINGS_KEY_HELP_PICTURE, 256, 256},
    {SETTINGS_SOUND_VOLUME_PICTURE, 256, 32},
    {SETTINGS_MUSIC_VOLUME_PICTURE, 256, 32},
    {SETTINGS_VIDEO_PICTURE, 128, 32},
    {SETTINGS_WINDOWED_PICTURE, 256, 32},
    {SETTINGS_FULL_SCREEN_PICTURE, 256, 32},
    {SETTINGS_RESTART_PICTURE, 256, 32},
    {DIGIT_PICTURES[0], 16, 16},
    {DIGIT_PICTURES[1], 16, 16},
    {DIGIT_PICTURES[2], 16, 16},
    {DIGIT_PICTURES[3], 16, 16},
    {DIGIT_PICTURES[4], 16, 16},
    {DIGIT_PICTURES[5], 16, 16},
    {DIGIT_PICTURES[6], 16, 16},
    {DIGIT_PICTURES[7], 16, 16},
    {DIGIT_PICTURES[8], 16, 16},
    {DIGIT_PICTURES[9], 16, 16},
    {STAGE1_PICTURE, 512, 32},
    {HIGHSCORE_PANEL_PICTURE, 512, 256},
    {BIG_SHIP_PICTURES[0], 512, 256},
    {BIG_SHIP_PICTURES[1], 512, 256},
    {BIG_SHIP_PICTURES[2], 512, 256},
    {SELECT_SHIP_HEADING_PICTURE, 512, 32},
    {SHIP_NAME_PICTURES[0], 512, 64},
    {SHIP_NAME_PICTURES[1], 512, 64},
    {SHIP_NAME_PICTURES[2], 512, 64},
    // flight
    {FIGHTER_PICTURES[0], 64, 64},
    {FIGHTER_PICTURES[1], 64, 64},
    {FIGHTER_PICTURES[2], 64, 64},
    {GHARN_PICTURE, 64, 64},
    {ROCK_SMALL_PICTURE, 64, 64},
    {ROCK_LARGE_PICTURE, 256, 128},
    {ROCK_MEDIUM_PICTURE, 128, 128},
    {NAV_MAP_PICTURES[0], 64, 128},
    {NAV_MAP_PICTURES[1], 64, 128},
    {SHIELD_GLOW_PICTURE, 64, 16},
    {GUN_LASER_PICTURE, 4, 8},
    {GUN_ION_PICTURE, 8, 8},
    {GUN_NEUTRON_PICTURE, 8, 8},
    {NAV_COMPLETE_PICTURE, 256, 32},
    {GAME_OVER_PICTURE, 256, 32},
    {HUD_PICTURE, 128, 512},
    {QUIT_QUESTION_PICTURE, 128, 32},
};

// A file listed here must be a mono 16-bit WAV at 44100 Hz; one with "gun" in its name must also
// stay under 0.4 s, which is 17640 samples.
const std::vector<const char*> WAV_FILES = {
    LASER_SOUND,     CONFIRM_SOUND,       ION_SOUND,        NEUTRON_SOUND,
    LASER_ION_SOUND, LASER_NEUTRON_SOUND, SHIELD_HIT_SOUND, HULL_HIT_SOUND,
};

const std::vector<const char*> MP3_FILES = {
    EXPLOSION_SOUND,
    FIGHTERS_DETECTED_SOUND,
    NAV_COMPLETED_SOUND,
    STAGE_COMPLETED_SOUND,
    INTRO_SOUND,
};

const std::vector<const char*> SONG_FILES = {MENU_SONG, STAGE_SONG, CREDITS_SONG};

std::string dist_path(const std::string& relative) { return std::string(VYA_DIST_DIR) + "/" + relative; }

// Binary mode and stream buffer iterators keep each byte as stored, blanks included. A file that
// cannot be opened gives an empty vector, so callers check the size before indexing.
std::vector<uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
