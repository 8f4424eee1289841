#pragma once
// Sound effects through a ring of eight sample slots, and one looping song per screen group.
// Effects obey sfx_on / sfx_volume, songs music_on / music_volume (persist/settings.h); the
// library volume is always the setting × VOLUME_SCALE.

constexpr int SFX_SLOT_COUNT = 8;
constexpr int VOLUME_SCALE = 25;
constexpr int MUSIC_PATH_SIZE = 32;

extern int sfx_next;
extern int music_started;
// The song of the current screen group, kept while music is off so switching it on can start it.
extern char music_path[MUSIC_PATH_SIZE];

// Loads the file into slot sfx_next (cutting off and freeing what the slot held), plays it once
// in the middle and advances the ring. Does nothing unless sfx_on is 1.
void play_sound(const char* path);
// The same, heard a little to the left or right by source_x, where on the screen (0 its left
// edge, 1 its right) the thing that makes the sound is: never from one speaker alone.
void play_sound(const char* path, double source_x);
// A radio voice: in the middle, and the music gives way while it speaks.
void play_voice(const char* path);
// Stops the slot's sound, frees its sample and marks it empty.
void release_sound_slot(int slot);
// Loads, loops and starts a song in place of the current one. Does nothing unless music_on is 1.
void play_music(const char* path);
// On the first call after music_started was cleared: records path and starts it.
void start_screen_music(const char* path);
// The same for a screen whose sound is one effect (the intro's): on the first call after
// music_started was cleared, plays path once.
void start_screen_effect(const char* path);

// The music switch and volume as the settings menu and the flight keys change them:
// off sets music_on 0 and frees the song; on sets music_on 1 and starts music_path from its
// beginning; apply_music_volume gives the song the current music_volume.
void switch_music_off();
void switch_music_on();
// Off when music_on is not 0, else on.
void toggle_music();
void apply_music_volume();

// Program-start values: empty ring, no song, no path. Frees what is still loaded, so call it
// while the sound library is open (or before anything was played).
void reset_audio_state();
