/*
 * Passes the game's sound calls on to the audio back end. Loading and channel calls go to the back
 * end in use, while calls on a loaded sample or song go to the one recorded in it, so it is played
 * and freed there whatever is in use by then. A null sample, song or path is answered here and
 * never reaches a back end.
 */
#include "media/sound_lib.h"

// Output, driver and mixer are the device's own choice.
bool FSOUND_SetOutput(int) { return true; }
bool FSOUND_SetDriver(int) { return true; }
bool FSOUND_SetMixer(int) { return true; }

bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned) { return open_audio(mixrate, maxsoftwarechannels); }

void FSOUND_Close() { close_audio(); }

// Only the path counts; index, mode, offset and length are ignored.
FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* path, unsigned, int, int) {
  return path != nullptr ? audio_backend->load_sample(path) : nullptr;
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample) {
  if (sample != nullptr) sample->backend->free_sample(sample);
}

int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample) { return FSOUND_PlaySoundEx(channel, sample, false); }

// The channel asked for is ignored, so later calls on this sound must use the channel returned.
int FSOUND_PlaySoundEx(int, FSOUND_SAMPLE* sample, bool paused) {
  return sample != nullptr ? sample->backend->play_sample(sample, paused) : -1;
}

bool FSOUND_SetPan(int channel, int pan) { return audio_backend->set_pan(channel, pan); }

bool FSOUND_SetPaused(int channel, bool paused) { return audio_backend->set_paused(channel, paused); }

bool FSOUND_SetMusicDucking(int channel, bool ducks) { return audio_backend->set_ducking(channel, ducks); }

bool FSOUND_StopSound(int channel) { return audio_backend->stop_channel(channel); }

FSOUND_SAMPLE* FSOUND_GetCurrentSample(int channel) { return audio_backend->channel_sample(channel); }

void FSOUND_SetSFXMasterVolume(int volume) { audio_backend->set_effect_volume(volume); }

FMUSIC_MODULE* FMUSIC_LoadSong(const char* path) { return path != nullptr ? audio_backend->load_song(path) : nullptr; }

bool FMUSIC_FreeSong(FMUSIC_MODULE* song) {
  if (song == nullptr) return false;
  song->backend->free_song(song);
  return true;
}

bool FMUSIC_PlaySong(FMUSIC_MODULE* song) { return song != nullptr && song->backend->play_song(song); }

// True says only that there was a song; the back end's call reports nothing here.
bool FMUSIC_SetLooping(FMUSIC_MODULE* song, bool looping) {
  if (song == nullptr) return false;
  song->backend->set_looping(song, looping);
  return true;
}

bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume) {
  if (song == nullptr) return false;
  song->backend->set_song_volume(song, volume);
  return true;
}

bool FMUSIC_IsPlaying(FMUSIC_MODULE* song) { return song != nullptr && song->backend->song_playing(song); }
