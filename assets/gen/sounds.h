#pragma once
// Every sound of the game: effects, the intro sound, the radio voices and the songs.

#include "output.h"

void make_effects(GenContext& ctx);  // sfx/*.wav, the explosion and the intro sound
void make_voices(GenContext& ctx);   // sfx/sfx_voc_*.mp3
void make_songs(GenContext& ctx);    // mus/*.mid
