#pragma once
// A Standard MIDI File as the tests read it, on their own: its format, resolution and tempo, where
// each track ends, and every note.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

struct SongNote {
  uint32_t tick;
  int channel, key;
};

struct SongFile {
  int format = -1, ppq = 0;
  uint32_t us_per_quarter = 500000;
  std::vector<uint32_t> track_ends;
  std::vector<SongNote> notes;
  uint32_t last_note_off = 0;
};

// The file's length in seconds: its tracks' end at its tempo.
double song_seconds(const SongFile& s);

// Fails, saying why, unless the file at path is a MIDI file whose every track ends.
::testing::AssertionResult read_song_file(const std::string& path, SongFile& s);
