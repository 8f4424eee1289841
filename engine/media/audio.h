#pragma once
// Sound effects through a ring of eight sample slots, and one looping song per screen group.

constexpr int SFX_SLOT_COUNT = 8;
constexpr int VOLUME_SCALE = 25;

extern int sfx_next;
extern int music_started;
extern char music_path[32];

void play_sound(const char* path);
void release_sound_slot(int slot);
void play_music(const char* path);
void start_screen_music(const char* path);

// The music switch and volume as the settings menu and the flight keys change them.
void switch_music_off();
void switch_music_on();
void apply_music_volume();

// Program-start values: empty ring, no song, no path.
void reset_audio_state();
