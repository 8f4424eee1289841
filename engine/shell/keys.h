#pragma once
// The keyboard callbacks. Menu keys are handled here; flight and quit-prompt keys in flight_keys.

constexpr unsigned char KEY_ENTER = 13;
constexpr unsigned char KEY_ESC = 27;
constexpr unsigned char KEY_SPACE = 32;

enum MainMenuItem {
  MENU_START_GAME = 1,
  MENU_SELECT_STAGE = 2,
  MENU_SETTINGS = 3,
  MENU_HIGHSCORES = 4,
  MENU_CREDITS = 5,
  MENU_EXIT = 6,
};
constexpr int MAIN_MENU_ITEM_COUNT = 6;

enum SettingsItem {
  SETTINGS_SOUND = 1,
  SETTINGS_MUSIC = 2,
  SETTINGS_SOUND_VOLUME = 3,
  SETTINGS_MUSIC_VOLUME = 4,
  SETTINGS_VIDEO = 5,
};
constexpr int SETTINGS_ITEM_COUNT = 5;

// One volume step up, 1 after 9 (settings.h); a value outside 1..9 also comes back to 1.
int next_volume(int volume);

// The three fighters the ship selection cycles through.
constexpr int SELECTABLE_SHIP_COUNT = 3;

void on_key(unsigned char key, int x, int y);
void on_special_key_down(int key, int x, int y);
void on_special_key_up(int key, int x, int y);

