// The check a song file passes before the synthesizer's player is given it, and what comes out
// of it for the sound layer. Which files the player (FluidSynth 2.3) loads was found with the
// real library; the song fuzz target holds the two to agreement on every file it makes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/midi_check.h"

namespace {

std::string be32(size_t n) {
  return {static_cast<char>(n >> 24), static_cast<char>(n >> 16), static_cast<char>(n >> 8), static_cast<char>(n)};
}

std::string header(size_t tracks, const std::string& format = std::string("\x00\x00", 2)) {
  return "MThd" + be32(6) + format + std::string{0, static_cast<char>(tracks)} + std::string("\x00\x60", 2);
}

std::string chunk(const std::string& tag, const std::string& body) { return tag + be32(body.size()) + body; }

// A file at 96 ticks a beat holding the given tracks.
std::string midi(const std::vector<std::string>& tracks, const std::string& format = std::string("\x00\x00", 2)) {
  std::string file = header(tracks.size(), format);
  for (const std::string& track : tracks) file += chunk("MTrk", track);
  return file;
}

const std::string NOTE = std::string("\x00\x90\x3C\x64\x60\x80\x3C\x40", 8);  // one beat of C4
const std::string END = std::string("\x00\xFF\x2F\x00", 4);
const std::string EXTRA = chunk("XTRA", "ab");

struct Case {
  const char* what;
  std::string bytes;
  bool playable;
};

TEST(MidiCheck, OnlyFilesThePlayerLoadsWholeAndThatLastArePlayable) {
  const Case cases[] = {
      {"one note", midi({NOTE + END}), true},
      {"running status", midi({std::string("\x00\x90\x3C\x64\x00\x40\x64\x60\x3C\x00\x00\x40\x00", 13) + END}), true},
      {"a rest after the note", midi({NOTE + std::string("\x83\x00\xFF\x2F\x00", 5)}), true},
      {"tempo, then the note", midi({std::string("\x00\xFF\x51\x03\x07\xA1\x20", 7) + NOTE + END}), true},
      {"a system exclusive message", midi({std::string("\x00\xF0\x03\x7E\x7F\xF7", 6) + NOTE + END}), true},
      {"an unknown chunk after the last track", midi({NOTE + END}) + EXTRA, true},
      {"127 tracks", midi(std::vector<std::string>(127, NOTE + END), std::string("\x00\x01", 2)), true},
      {"nothing", "", false},
      {"words", "Just some words, and no song at all.", false},
      {"header only", midi({}), false},
      {"format 3", midi({NOTE + END}, std::string("\x00\x03", 2)), false},
      {"128 tracks, of which the player loads none",
       midi(std::vector<std::string>(128, NOTE + END), std::string("\x00\x01", 2)), false},
      {"an unknown chunk first", header(1) + EXTRA + chunk("MTrk", NOTE + END), false},
      {"an unknown chunk between two tracks",
       header(2, std::string("\x00\x01", 2)) + chunk("MTrk", NOTE + END) + EXTRA + chunk("MTrk", NOTE + END), false},
      {"a system exclusive continuation alone", midi({std::string("\x00\xF7\x01\x00", 4) + NOTE + END}), false},
      {"a system exclusive message continued",
       midi({std::string("\x00\xF0\x02\x43\x00\x00\xF7\x02\x10\xF7", 10) + NOTE + END}), false},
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
      {"a song of 268 million ticks", midi({std::string("\xFF\xFF\xFF\x7F\xFF\x2F\x00", 7)}), false},
      {"SMPTE time", "MThd" + be32(6) + std::string("\x00\x00\x00\x01\xE7\x28", 6) + chunk("MTrk", NOTE + END), false},
      {"two tracks announced, one there", midi({NOTE + END}).replace(11, 1, "\x02"), false},
      {"track longer than the file", midi({NOTE + END}).substr(0, 20), false},
  };
  for (const Case& c : cases) {
    MidiSong song;
    const char* problem = read_midi_song(c.bytes, song);
    EXPECT_EQ(problem == nullptr, c.playable) << c.what << ": " << (problem ? problem : "playable");
  }
}

// Channel 0 selects bank 5 and the violin, channel 1 two programs (the second by running status)
// and the drum channel the TR-808 kit; the drum track is the longer, 384 ticks.
TEST(MidiCheck, APlayableSongGivesItsLengthInstrumentsAndThePlayersCopy) {
  const std::string melody = std::string("\x00\xB0\x00\x05\x00\xC0\x28\x00\xC1\x10\x00\x11", 12) + NOTE;
  const std::string drums = std::string("\x00\xC9\x19\x00\x99\x24\x64\x83\x00\x89\x24\x40", 12);
  const std::string file = midi({melody + END, drums + END}, std::string("\x00\x01", 2)) + chunk("XTRA", "ab");
  MidiSong song;
  ASSERT_EQ(read_midi_song(file, song), nullptr);
  EXPECT_EQ(song.length_ticks, 384u);

  const std::vector<std::pair<int, int>> expected_presets = {{0, 40}, {5, 40}, {0, 16}, {0, 17}, {128, 25}};
  std::vector<std::pair<int, int>> presets;
  for (const MidiPreset& p : song.presets) presets.emplace_back(p.bank, p.program);
  EXPECT_EQ(presets, expected_presets);

  // Both tracks end at tick 0x0FFFFFFF; the first starts at 500000 microseconds a beat.
  const std::string tempo("\x00\xFF\x51\x03\x07\xA1\x20", 7);
  const std::string melody_end("\xFF\xFF\xFF\x1F\xFF\x2F\x00", 7);  // 0x0FFFFFFF - 96 ticks on
  const std::string drums_end("\xFF\xFF\xFC\x7F\xFF\x2F\x00", 7);   // 0x0FFFFFFF - 384 ticks on
  EXPECT_EQ(song.player_file, header(2, std::string("\x00\x01", 2)) + chunk("MTrk", tempo + melody + melody_end) +
                                  chunk("MTrk", drums + drums_end));
}

}  // namespace
