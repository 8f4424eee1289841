#include "persist/settings.h"

int fullscreen = 0;
int sfx_on = 1;
int music_on = 1;
int sfx_volume = 5;
int music_volume = 5;

void load_settings() {}
void save_settings() {}
int highscore_checksum() { return 0; }
