#pragma once
// A Standard MIDI File writer (format 1) for songs that loop: every track ends exactly
// at the loop point, and no note sounds past it.

#include <cstdint>
#include <string>
#include <vector>

constexpr int PPQ = 480;            // ticks per quarter note
constexpr int BAR_TICKS = 4 * PPQ;  // every song is in 4/4
constexpr int DRUM_CHANNEL = 9;

struct MidiEvent {
  uint32_t tick;
  int order;  // at one tick: set-up first, then note-offs, then note-ons
  std::vector<uint8_t> bytes;
};

struct MidiTrack {
  std::string name;
  int channel;
  std::vector<MidiEvent> events;
};

struct MidiSong {
  int bpm;
  int bars;
  std::vector<MidiTrack> tracks;
};

// A track on a channel with its instrument, level, pan and reverb send set at tick 0.
MidiTrack new_track(const std::string& name, int channel, int program, int volume, int pan, int reverb);
void add_note(MidiTrack& t, uint32_t tick, uint32_t length, int key, int velocity);

std::vector<uint8_t> encode_midi(const MidiSong& song);
