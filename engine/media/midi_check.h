#pragma once
// A song file is checked whole before the synthesizer's player sees it: the player reads it only
// when it starts playing, on the audio thread, and a file it cannot read or that ends the moment
// it starts would make it retry there without end.

#include <string>

// Null when bytes hold a Standard MIDI File the player can read and that lasts at least one tick;
// otherwise what is wrong with it, in a few words.
const char* midi_song_problem(const std::string& bytes);
