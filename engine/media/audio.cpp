#include "media/audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "media/sound_lib.h"
#include "persist/settings.h"

using vya::settings;

int sfx_next = 0;
int music_started = 0;
char music_path[MUSIC_PATH_SIZE] = "";

namespace {

constexpr unsigned SFX_SAMPLE_MODE = FSOUND_HW2D | FSOUND_16BITS | FSOUND_SIGNED | FSOUND_MONO;
constexpr int NO_CHANNEL = -1;
// How far across the stereo field a sound at the screen's edge is placed: half way from the
// middle to that side, about 8 dB louder there than on the other.
constexpr double PAN_SPREAD = 0.5;

FSOUND_SAMPLE* sfx_samples[SFX_SLOT_COUNT] = {};
// The channel each slot's sample was started on. Once that sound has ended the channel may be
// carrying another slot's sound, so it is stopped only while it still plays this slot's sample.
int sfx_channels[SFX_SLOT_COUNT] = {NO_CHANNEL, NO_CHANNEL, NO_CHANNEL, NO_CHANNEL,
                                    NO_CHANNEL, NO_CHANNEL, NO_CHANNEL, NO_CHANNEL};
FMUSIC_MODULE* music_song = nullptr;

void free_song() {
  if (music_song) FMUSIC_FreeSong(music_song);
  music_song = nullptr;
}

}  // namespace

void release_sound_slot(int slot) {
  if (slot < 0 || slot >= SFX_SLOT_COUNT) return;
  FSOUND_SAMPLE* sample = sfx_samples[slot];
  const int channel = sfx_channels[slot];
  if (sample && channel != NO_CHANNEL && FSOUND_GetCurrentSample(channel) == sample) {
    FSOUND_StopSound(channel);
  }
  if (sample) FSOUND_Sample_Free(sample);
  sfx_samples[slot] = nullptr;
  sfx_channels[slot] = NO_CHANNEL;
}

namespace {

int pan_of(double source_x) {
  const double from_middle = (std::clamp(source_x, 0.0, 1.0) - 0.5) * 2 * PAN_SPREAD;
  return PAN_MIDDLE + static_cast<int>(std::lround(from_middle * (from_middle < 0 ? PAN_MIDDLE - PAN_LEFT : PAN_RIGHT - PAN_MIDDLE)));
}

// The sound is placed, marked and given the volume while it is held at its start, so that it is
// heard only as meant.
void play_effect(const char* path, int pan, bool voice) {
  if (settings.sfx_on != 1) return;
  release_sound_slot(sfx_next);
  FSOUND_SAMPLE* sample = FSOUND_Sample_Load(FSOUND_UNMANAGED, path, SFX_SAMPLE_MODE, 0, 0);
  sfx_samples[sfx_next] = sample;
  const int channel = sample ? FSOUND_PlaySoundEx(FSOUND_FREE, sample, true) : NO_CHANNEL;
  sfx_channels[sfx_next] = channel;
  FSOUND_SetPan(channel, pan);
  if (voice) FSOUND_SetMusicDucking(channel, true);
  FSOUND_SetSFXMasterVolume(settings.sfx_volume * VOLUME_SCALE);
  FSOUND_SetPaused(channel, false);
  sfx_next = (sfx_next + 1) % SFX_SLOT_COUNT;
}

}  // namespace

void play_sound(const char* path) { play_effect(path, PAN_MIDDLE, false); }

void play_sound(const char* path, double source_x) { play_effect(path, pan_of(source_x), false); }

void play_voice(const char* path) { play_effect(path, PAN_MIDDLE, true); }

void play_music(const char* path) {
  if (settings.music_on != 1) return;
  free_song();
  music_song = FMUSIC_LoadSong(path);
  if (!music_song) return;
  FMUSIC_SetLooping(music_song, true);
  FMUSIC_SetMasterVolume(music_song, settings.music_volume * VOLUME_SCALE);
  FMUSIC_PlaySong(music_song);
}

void start_screen_music(const char* path) {
  if (music_started != 0) return;
  std::snprintf(music_path, sizeof music_path, "%s", path);
  play_music(music_path);
  music_started = 1;
}

void start_screen_effect(const char* path) {
  if (music_started != 0) return;
  play_sound(path);
  music_started = 1;
}

void switch_music_off() {
  settings.music_on = 0;
  free_song();
}

void switch_music_on() {
  settings.music_on = 1;
  if (music_path[0] != '\0') play_music(music_path);
}

void toggle_music() {
  if (settings.music_on != 0) {
    switch_music_off();
  } else {
    switch_music_on();
  }
}

void apply_music_volume() {
  if (music_song) FMUSIC_SetMasterVolume(music_song, settings.music_volume * VOLUME_SCALE);
}

void reset_audio_state() {
  for (int slot = 0; slot < SFX_SLOT_COUNT; slot++) release_sound_slot(slot);
  free_song();
  sfx_next = 0;
  music_started = 0;
  music_path[0] = '\0';
}
