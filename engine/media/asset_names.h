#pragma once
// One name for every picture, sound and song: the fixed GL texture name each picture is
// drawn from, and the file behind it. The game loads these files, the asset generator writes
// them and the tests check them, all through these names. Plain constants: no GL.
//
// Paths are relative to the game's working folder. Texture names 0..12 belong to the screen
// that loaded them last, so one number has a name per screen.

// --- Texture names --------------------------------------------------------------------

// Logo intro.
constexpr unsigned TEX_INTRO_MAKER_LOGO = 0;
constexpr unsigned TEX_INTRO_OPENGL_LOGO = 1;
constexpr unsigned TEX_INTRO_SOUND_LOGO = 2;

// Main menu, settings, stage select and highscores share the title and the pointer.
constexpr unsigned TEX_TITLE_LOGO = 0;
constexpr unsigned TEX_POINTER = 1;

// Main menu: entry k (1..6) shows TEX_MAIN_MENU_ENTRY_1 + k - 1.
constexpr unsigned TEX_MAIN_MENU_ENTRY_1 = 2;

// Settings menu.
constexpr unsigned TEX_SETTINGS_SOUND = 2;
constexpr unsigned TEX_SETTINGS_MUSIC = 3;
constexpr unsigned TEX_SETTINGS_OFF = 4;
constexpr unsigned TEX_SETTINGS_ON = 5;
constexpr unsigned TEX_SETTINGS_KEY_HELP = 6;
constexpr unsigned TEX_SETTINGS_SOUND_VOLUME = 7;
constexpr unsigned TEX_SETTINGS_MUSIC_VOLUME = 8;
constexpr unsigned TEX_SETTINGS_VIDEO = 9;
constexpr unsigned TEX_SETTINGS_WINDOWED = 10;
constexpr unsigned TEX_SETTINGS_FULL_SCREEN = 11;
constexpr unsigned TEX_SETTINGS_RESTART = 12;
// The sixth entry, the way to the controls screen.
constexpr unsigned TEX_SETTINGS_CONTROLS = 13;
// Digits 0..9 of the settings menu: TEX_DIGIT_0 + digit.
constexpr unsigned TEX_DIGIT_0 = 100;

// Controls screen: its heading and the panel behind its table.
constexpr unsigned TEX_CONTROLS_HEADING = 0;
constexpr unsigned TEX_CONTROLS_PANEL = 1;

// Stage select.
constexpr unsigned TEX_STAGE1_CAPTION = 2;

// Highscores.
constexpr unsigned TEX_HIGHSCORE_PANEL = 1;

// Credits.
constexpr unsigned TEX_CREDITS_MAKER_LOGO = 0;

// Ship selection: ship s shows TEX_BIG_SHIP_0 + s and its name TEX_SHIP_NAME_0 + s.
constexpr unsigned TEX_BIG_SHIP_0 = 0;
constexpr unsigned TEX_SELECT_SHIP_HEADING = 3;
constexpr unsigned TEX_SHIP_NAME_0 = 4;

// Both NAVs: the fighter of ship type s is TEX_FIGHTER_0 + s.
constexpr unsigned TEX_FIGHTER_0 = 0;
constexpr unsigned TEX_ROCK_SMALL = 4;
constexpr unsigned TEX_ROCK_LARGE = 5;   // first NAV only
constexpr unsigned TEX_ROCK_MEDIUM = 6;  // first NAV only
constexpr unsigned TEX_NAV_MAP = 7;
constexpr unsigned TEX_SHIELD_GLOW = 8;
constexpr unsigned TEX_GHARN = 9;  // second NAV only
// Flight overlays and shot pictures.
constexpr unsigned TEX_QUIT_QUESTION = 512;
constexpr unsigned TEX_HUD = 513;
constexpr unsigned TEX_GAME_OVER = 514;
constexpr unsigned TEX_NAV_COMPLETE = 515;
constexpr unsigned TEX_STAGE_BANNER = 516;  // first NAV only
constexpr unsigned TEX_GUN_LASER = 517;
constexpr unsigned TEX_GUN_ION = 518;
constexpr unsigned TEX_GUN_NEUTRON = 519;
// Under the game-over and stage-end banners of a flight flown with an assist.
constexpr unsigned TEX_ASSISTED_NOTICE = 520;

// --- Picture files --------------------------------------------------------------------

constexpr const char* MAKER_LOGO_PICTURE = "./tex/tex_logo_kzrv.tga";
constexpr const char* OPENGL_LOGO_PICTURE = "./tex/tex_logo_gl.tga";
constexpr const char* SOUND_LOGO_PICTURE = "./tex/tex_logo_fmod.tga";
constexpr const char* TITLE_LOGO_PICTURE = "./tex/tex_logo_vya.tga";
constexpr const char* POINTER_PICTURE = "./tex/tex_pointer.tga";
// Main menu entries 1..6 in order.
inline constexpr const char* MAIN_MENU_ENTRY_PICTURES[] = {
    "./tex/tex_menu_main1.tga", "./tex/tex_menu_main2.tga", "./tex/tex_menu_main3.tga",
    "./tex/tex_menu_main4.tga", "./tex/tex_menu_main5.tga", "./tex/tex_menu_main6.tga",
};
constexpr const char* SETTINGS_SOUND_PICTURE = "./tex/tex_menu_settings_sound.tga";
constexpr const char* SETTINGS_MUSIC_PICTURE = "./tex/tex_menu_settings_music.tga";
constexpr const char* SETTINGS_OFF_PICTURE = "./tex/tex_menu_settings_off.tga";
constexpr const char* SETTINGS_ON_PICTURE = "./tex/tex_menu_settings_on.tga";
constexpr const char* SETTINGS_KEY_HELP_PICTURE = "./tex/tex_menu_settings_keys.tga";
constexpr const char* SETTINGS_SOUND_VOLUME_PICTURE = "./tex/tex_menu_settings_sound_volume.tga";
constexpr const char* SETTINGS_MUSIC_VOLUME_PICTURE = "./tex/tex_menu_settings_music_volume.tga";
constexpr const char* SETTINGS_VIDEO_PICTURE = "./tex/tex_menu_settings_video.tga";
constexpr const char* SETTINGS_WINDOWED_PICTURE = "./tex/tex_menu_settings_windowed.tga";
constexpr const char* SETTINGS_FULL_SCREEN_PICTURE = "./tex/tex_menu_settings_full_screen.tga";
constexpr const char* SETTINGS_RESTART_PICTURE = "./tex/tex_menu_settings_restart.tga";
constexpr const char* SETTINGS_CONTROLS_PICTURE = "./tex/tex_menu_settings_controls.tga";
constexpr const char* CONTROLS_HEADING_PICTURE = "./tex/tex_text_controls.tga";
constexpr const char* CONTROLS_PANEL_PICTURE = "./tex/tex_controls_panel.tga";
// Digits 0..9.
inline constexpr const char* DIGIT_PICTURES[] = {
    "./tex/tex_alfa_0.tga", "./tex/tex_alfa_1.tga", "./tex/tex_alfa_2.tga", "./tex/tex_alfa_3.tga",
    "./tex/tex_alfa_4.tga", "./tex/tex_alfa_5.tga", "./tex/tex_alfa_6.tga", "./tex/tex_alfa_7.tga",
    "./tex/tex_alfa_8.tga", "./tex/tex_alfa_9.tga",
};
// The stage caption of the stage select is also the stage banner of the first NAV.
constexpr const char* STAGE1_PICTURE = "./tex/tex_text_message_stage1.tga";
constexpr const char* HIGHSCORE_PANEL_PICTURE = "./tex/tex_menu_scores.tga";
// The three fighters by ship type: Sarune, Morrask, Tessaline.
inline constexpr const char* BIG_SHIP_PICTURES[] = {
    "./tex/tex_ship_sarune_big.tga", "./tex/tex_ship_morrask_big.tga", "./tex/tex_ship_tessaline_big.tga"};
inline constexpr const char* SHIP_NAME_PICTURES[] = {
    "./tex/tex_text_ship_sarune.tga", "./tex/tex_text_ship_morrask.tga", "./tex/tex_text_ship_tessaline.tga"};
inline constexpr const char* FIGHTER_PICTURES[] = {
    "./tex/tex_ship_sarune.tga", "./tex/tex_ship_morrask.tga", "./tex/tex_ship_tessaline.tga"};
constexpr const char* SELECT_SHIP_HEADING_PICTURE = "./tex/tex_text_select_ship.tga";
constexpr const char* GHARN_PICTURE = "./tex/tex_ship_gharn.tga";
constexpr const char* ROCK_SMALL_PICTURE = "./tex/tex_back_rock1.tga";
constexpr const char* ROCK_LARGE_PICTURE = "./tex/tex_back_rock2.tga";
constexpr const char* ROCK_MEDIUM_PICTURE = "./tex/tex_back_rock3.tga";
// The NAV maps of NAV 1 and NAV 2.
inline constexpr const char* NAV_MAP_PICTURES[] = {"./tex/tex_maps_stage1_1.tga", "./tex/tex_maps_stage1_2.tga"};
constexpr const char* SHIELD_GLOW_PICTURE = "./tex/tex_ship_shield.tga";
constexpr const char* GUN_LASER_PICTURE = "./tex/tex_gun_laser.tga";
constexpr const char* GUN_ION_PICTURE = "./tex/tex_gun_ion.tga";
constexpr const char* GUN_NEUTRON_PICTURE = "./tex/tex_gun_neutron.tga";
constexpr const char* NAV_COMPLETE_PICTURE = "./tex/tex_text_message_nav_complete.tga";
constexpr const char* GAME_OVER_PICTURE = "./tex/tex_text_message_game_over.tga";
constexpr const char* HUD_PICTURE = "./tex/tex_hud.tga";
constexpr const char* QUIT_QUESTION_PICTURE = "./tex/tex_text_message_quit.tga";
constexpr const char* ASSISTED_NOTICE_PICTURE = "./tex/tex_text_message_assisted.tga";
// The game's icon on its window (the launcher's and the desktop's, drawn the same).
constexpr const char* WINDOW_ICON_PICTURE = "./tex/tex_icon.tga";

// --- Sounds and songs -----------------------------------------------------------------

constexpr const char* LASER_SOUND = "./sfx/sfx_gun_2.wav";
constexpr const char* ION_SOUND = "./sfx/sfx_gun_6.wav";
constexpr const char* NEUTRON_SOUND = "./sfx/sfx_gun_7.wav";
constexpr const char* LASER_ION_SOUND = "./sfx/sfx_gun_2_6.wav";
constexpr const char* LASER_NEUTRON_SOUND = "./sfx/sfx_gun_2_7.wav";
// A menu choice confirmed or left, and the quit prompt opened or answered.
constexpr const char* CONFIRM_SOUND = "./sfx/sfx_gun_5.wav";
// A menu cursor moves with the laser's sound.
constexpr const char* CURSOR_SOUND = LASER_SOUND;
constexpr const char* SHIELD_HIT_SOUND = "./sfx/sfx_shield_1.wav";
constexpr const char* HULL_HIT_SOUND = "./sfx/sfx_shield_2.wav";
// A player shot striking the raider sounds like a hit on the player's hull.
constexpr const char* RAIDER_HIT_SOUND = HULL_HIT_SOUND;
constexpr const char* EXPLOSION_SOUND = "./sfx/sfx_explosion.mp3";
constexpr const char* FIGHTERS_DETECTED_SOUND = "./sfx/sfx_voc_fighters_detected.mp3";
constexpr const char* NAV_COMPLETED_SOUND = "./sfx/sfx_voc_nav_completed.mp3";
constexpr const char* STAGE_COMPLETED_SOUND = "./sfx/sfx_voc_stage_completed.mp3";
// An effect, not a song: it obeys the sound settings.
constexpr const char* INTRO_SOUND = "./mus/mus_logo.mp3";

constexpr const char* MENU_SONG = "./mus/mus_menu.mid";
constexpr const char* CREDITS_SONG = "./mus/mus_cred.mid";
constexpr const char* STAGE_SONG = "./mus/mus_stage_1.mid";
