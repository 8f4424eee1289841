#pragma once
// settings.cfg in the working folder: sound, music and video settings and the highscore table.

constexpr double SETTINGS_FILE_VERSION = 1.1;

extern int fullscreen;
extern int sfx_on;
extern int music_on;
extern int sfx_volume;
extern int music_volume;

void load_settings();
void save_settings();

// 32-bit wrap-around checksum over the ten scores of the highscore table.
int highscore_checksum();
