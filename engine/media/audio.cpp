#include "media/audio.h"

int sfx_next = 0;
int music_started = 0;
char music_path[32] = "";

void play_sound(const char*) {}
void release_sound_slot(int) {}
void play_music(const char*) {}
void start_screen_music(const char*) {}
void switch_music_off() {}
void switch_music_on() {}
void apply_music_volume() {}
void reset_audio_state() {}
