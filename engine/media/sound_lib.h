#pragma once
// The sound library calls the game makes: samples for effects, looping MIDI songs for music,
// both heard through one device. They go to the back end in use (platform/audio.h): without an
// audio device every call does nothing and the game runs on silently (one line on standard error
// says why).

#include "platform/audio.h"

using FSOUND_SAMPLE = AudioSample;
using FMUSIC_MODULE = AudioSong;

constexpr int FSOUND_OUTPUT_DSOUND = 2;
constexpr int FSOUND_MIXER_QUALITY_AUTODETECT = 4;
constexpr int FSOUND_FREE = -1;
constexpr int FSOUND_UNMANAGED = -2;
constexpr unsigned FSOUND_16BITS = 0x10;
constexpr unsigned FSOUND_MONO = 0x20;
constexpr unsigned FSOUND_SIGNED = 0x100;
constexpr unsigned FSOUND_HW2D = 0x80000;

bool FSOUND_SetOutput(int output);
bool FSOUND_SetDriver(int driver);
bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned flags);
bool FSOUND_SetMixer(int mixer);
void FSOUND_Close();

// Loads a WAV or MP3 file whole; null when it cannot be read.
FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* path, unsigned mode, int offset, int length);
// Stops every channel still playing the sample, then releases it.
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);
// Plays the sample once on a free channel, in the middle; returns that channel, or -1.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample);
// The same, held paused at its start when asked, so that it can be placed before it is heard.
int FSOUND_PlaySoundEx(int channel, FSOUND_SAMPLE* sample, bool paused);
// 0 (left) .. 128 (middle) .. 255 (right)
bool FSOUND_SetPan(int channel, int pan);
bool FSOUND_SetPaused(int channel, bool paused);
// This layer's own, beyond the calls of the original library: while the channel sounds, the song
// gives way a few dB, so a voice is heard over it.
bool FSOUND_SetMusicDucking(int channel, bool ducks);
bool FSOUND_StopSound(int channel);
// The sample a channel is playing now, or null, so a caller can tell whether a channel it
// once used has since been taken by another sound.
FSOUND_SAMPLE* FSOUND_GetCurrentSample(int channel);
// 0..255
void FSOUND_SetSFXMasterVolume(int volume);

// Reads and checks a MIDI file and loads the instruments it plays from the sound font; null (and
// one line on standard error, once per file) when it cannot be played.
FMUSIC_MODULE* FMUSIC_LoadSong(const char* path);
// Stops the song at once if it plays, then releases it.
bool FMUSIC_FreeSong(FMUSIC_MODULE* song);
// Plays the song from its beginning; a song started while another plays takes its place.
bool FMUSIC_PlaySong(FMUSIC_MODULE* song);
bool FMUSIC_SetLooping(FMUSIC_MODULE* song, bool looping);
// 0..256
bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume);
bool FMUSIC_IsPlaying(FMUSIC_MODULE* song);
