#include "media/sound_lib.h"

bool FSOUND_SetOutput(int) { return false; }
bool FSOUND_SetDriver(int) { return false; }
bool FSOUND_Init(int, int, unsigned) { return false; }
bool FSOUND_SetMixer(int) { return false; }
void FSOUND_Close() {}
FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char*, unsigned, int, int) { return nullptr; }
void FSOUND_Sample_Free(FSOUND_SAMPLE*) {}
int FSOUND_PlaySound(int, FSOUND_SAMPLE*) { return -1; }
bool FSOUND_StopSound(int) { return false; }
void FSOUND_SetSFXMasterVolume(int) {}
FMUSIC_MODULE* FMUSIC_LoadSong(const char*) { return nullptr; }
bool FMUSIC_FreeSong(FMUSIC_MODULE*) { return false; }
bool FMUSIC_PlaySong(FMUSIC_MODULE*) { return false; }
bool FMUSIC_SetLooping(FMUSIC_MODULE*, bool) { return false; }
bool FMUSIC_SetMasterVolume(FMUSIC_MODULE*, int) { return false; }
