#pragma once
// The sound library calls the game makes: samples for effects, looping MIDI songs for music.
// Without an audio device every call does nothing.

struct FSOUND_SAMPLE;
struct FMUSIC_MODULE;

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

FSOUND_SAMPLE* FSOUND_Sample_Load(int index, const char* path, unsigned mode, int offset, int length);
void FSOUND_Sample_Free(FSOUND_SAMPLE* sample);
// Returns the channel the sample plays on, or -1.
int FSOUND_PlaySound(int channel, FSOUND_SAMPLE* sample);
bool FSOUND_StopSound(int channel);
// 0..255
void FSOUND_SetSFXMasterVolume(int volume);

FMUSIC_MODULE* FMUSIC_LoadSong(const char* path);
bool FMUSIC_FreeSong(FMUSIC_MODULE* song);
bool FMUSIC_PlaySong(FMUSIC_MODULE* song);
bool FMUSIC_SetLooping(FMUSIC_MODULE* song, bool looping);
// 0..256
bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume);
