#pragma once
// A song file is checked whole on the main thread before the synthesizer's player (FluidSynth
// 2.3's) sees it. The check accepts only files the player loads whole: it refuses all that the
// player refuses or loads in part, and besides, strictly, some files the player would read in its
// own way (running status after a meta event, a data byte above 127, a track without its end)
// and songs without length or of absurd length. What the sound layer needs to play the song comes
// out of the same walk through its events.

#include <cstdint>
#include <string>
#include <vector>

// An instrument of the sound font: drum kits are in bank MIDI_DRUM_BANK.
struct MidiPreset {
  int bank;
  int program;
};
constexpr int MIDI_DRUM_BANK = 128;

// The tick at which every track of MidiSong::player_file ends: so far past any song's end that
// the player never finishes it. The player is sent back to its first tick at the song's end.
constexpr uint32_t PLAYER_FILE_END_TICK = 0x0FFFFFFF;

struct MidiSong {
  // The last tick of the longest track.
  uint32_t length_ticks = 0;
  // The file as the player is given it: every track ends at PLAYER_FILE_END_TICK and the song
  // starts at the default tempo, so going back to its first tick plays it exactly as the first
  // time; nothing after the last track.
  std::string player_file;
  // Every instrument a program change of the song may select, melodic ones in each bank the song
  // selects on that channel and in bank 0.
  std::vector<MidiPreset> presets;
};

// Null when bytes hold a Standard MIDI File the player loads whole and that lasts at least one
// tick, with song filled in; otherwise what is wrong with it, in a few words.
const char* read_midi_song(const std::string& bytes, MidiSong& song);
