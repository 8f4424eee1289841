// The check a song file passes before the synthesizer's player is given it.
#include <gtest/gtest.h>

#include <string>

#include "media/midi_check.h"

namespace {

std::string be32(size_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

// A format 0 file at 96 ticks a beat holding the given tracks.
std::string midi(const std::vector<std::string>& tracks, const std::string& format = std::string("\x00\x00", 2)) {
  std::string file = "MThd" + be32(6) + format + std::string{0, static_cast<char>(tracks.size())} + std::string("\x00\x60", 2);
  for (const std::string& track : tracks) file += "MTrk" + be32(track.size()) + track;
  return file;
}

const std::string NOTE = std::string("\x00\x90\x3C\x64\x60\x80\x3C\x40", 8);  // one beat of C4
const std::string END = std::string("\x00\xFF\x2F\x00", 4);

struct Case {
  const char* what;
  std::string bytes;
  bool playable;
};

TEST(MidiCheck, OnlyFilesThePlayerReadsAndThatLastArePlayable) {
  const Case cases[] = {
      {"one note", midi({NOTE + END}), true},
      {"running status", midi({std::string("\x00\x90\x3C\x64\x00\x40\x64\x60\x3C\x00\x00\x40\x00", 13) + END}), true},
      {"a rest after the note", midi({NOTE + std::string("\x83\x00\xFF\x2F\x00", 5)}), true},
      {"tempo, then the note", midi({std::string("\x00\xFF\x51\x03\x07\xA1\x20", 7) + NOTE + END}), true},
      {"an unknown chunk first", "MThd" + be32(6) + std::string("\x00\x00\x00\x01\x00\x60", 6) + "XTRA" + be32(2) +
                                     "ab" + "MTrk" + be32(NOTE.size() + END.size()) + NOTE + END, true},
      {"nothing", "", false},
      {"words", "Just some words, and no song at all.", false},
      {"header only", midi({}), false},
      {"format 3", midi({NOTE + END}, std::string("\x00\x03", 2)), false},
      {"no end of track", midi({NOTE}), false},
      {"everything on the first tick", midi({END}), false},
      {"data before any status", midi({std::string("\x00\x3C\x64", 3) + NOTE + END}), false},
      {"running status after a meta event",
       midi({std::string("\x00\x90\x3C\x64\x00\xFF\x01\x01x\x60\x3C\x00", 12) + END}), false},
      {"tempo of zero", midi({std::string("\x00\xFF\x51\x03\x00\x00\x00", 7) + NOTE + END}), false},
      {"tempo of two bytes", midi({std::string("\x00\xFF\x51\x02\x07\xA1", 6) + NOTE + END}), false},
      {"meta longer than its track", midi({std::string("\x00\xFF\x01\x7F", 4) + NOTE + END}), false},
      {"delta of five bytes", midi({std::string("\x81\x81\x81\x81\x01\x90\x3C\x64", 8) + END}), false},
      {"system common event", midi({std::string("\x00\xF2\x00\x00", 4) + NOTE + END}), false},
      {"SMPTE time", "MThd" + be32(6) + std::string("\x00\x00\x00\x01\xE7\x28", 6) + "MTrk" +
                         be32(NOTE.size() + END.size()) + NOTE + END, false},
      {"two tracks announced, one there", midi({NOTE + END}).replace(11, 1, "\x02"), false},
      {"track longer than the file", midi({NOTE + END}).substr(0, 20), false},
  };
  for (const Case& c : cases) {
    const char* problem = midi_song_problem(c.bytes);
    EXPECT_EQ(problem == nullptr, c.playable) << c.what << ": " << (problem ? problem : "playable");
  }
}

}  // namespace
