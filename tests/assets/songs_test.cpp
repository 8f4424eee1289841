// The songs as FluidSynth plays them: General MIDI files of 60 to 120 seconds whose
// tracks all end on the same bar line, so the loop restarts without a gap, with melody,
// bass, harmony and drums, and bars that change as the song goes on.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

struct Note {
  uint32_t tick;
  int channel, key;
};

struct Song {
  int format = -1, ppq = 0;
  uint32_t us_per_quarter = 500000;
  std::vector<uint32_t> track_ends;
  std::vector<Note> notes;
  uint32_t last_note_off = 0;
};

uint32_t be(const std::vector<uint8_t>& b, size_t i, int n) {
  uint32_t v = 0;
  for (int k = 0; k < n; ++k) v = v << 8 | b[i + k];
  return v;
}

::testing::AssertionResult read_song(const char* rel, Song& s) {
  std::vector<uint8_t> b = read_bytes(dist_path(rel));
  if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd")
    return ::testing::AssertionFailure() << rel << ": not a MIDI file";
  s.format = int(be(b, 8, 2));
  s.ppq = int(be(b, 12, 2));
  size_t i = 8 + be(b, 4, 4);
  while (i + 8 <= b.size()) {
    size_t len = be(b, i + 4, 4), p = i + 8, end = p + len;
    if (end > b.size()) return ::testing::AssertionFailure() << rel << ": track runs past the end";
    uint32_t tick = 0;
    uint8_t status = 0;
    bool ended = false;
    while (p < end && !ended) {
      uint32_t delta = 0;
      do delta = delta << 7 | (b[p] & 0x7F); while (b[p++] & 0x80);
      tick += delta;
      if (b[p] & 0x80) status = b[p++];
      int type = status & 0xF0, ch = status & 0x0F;
      if (status == 0xFF) {
        uint8_t meta = b[p++];
        uint32_t mlen = 0;
        do mlen = mlen << 7 | (b[p] & 0x7F); while (b[p++] & 0x80);
        if (meta == 0x51) s.us_per_quarter = be(b, p, 3);
        if (meta == 0x2F) ended = true;
        p += mlen;
      } else if (type == 0x90 && b[p + 1] > 0) {
        s.notes.push_back(Note{tick, ch, b[p]});
        p += 2;
      } else if (type == 0x80 || type == 0x90) {
        s.last_note_off = std::max(s.last_note_off, tick);
        p += 2;
      } else {
        p += (type == 0xC0 || type == 0xD0) ? 1 : 2;
      }
    }
    if (!ended) return ::testing::AssertionFailure() << rel << ": a track has no end";
    s.track_ends.push_back(tick);
    i = end;
  }
  return ::testing::AssertionSuccess();
}

TEST(AssetSongs, SongsLoopOnABarLineAndLastOneToTwoMinutes) {
  for (const char* rel : SONG_FILES) {
    Song s;
    ASSERT_TRUE(read_song(rel, s));
    EXPECT_EQ(s.format, 1) << rel;
    ASSERT_GT(s.ppq, 0) << rel;
    ASSERT_FALSE(s.track_ends.empty()) << rel;
    uint32_t end = s.track_ends.front();
    for (uint32_t e : s.track_ends) EXPECT_EQ(e, end) << rel << ": tracks end at different ticks";
    EXPECT_EQ(end % uint32_t(4 * s.ppq), 0u) << rel << ": does not end on a bar line";
    EXPECT_LE(s.last_note_off, end) << rel;
    for (const Note& n : s.notes) EXPECT_LT(n.tick, end) << rel << ": a note starts at the loop point";
    double seconds = double(end) / s.ppq * s.us_per_quarter / 1e6;
    EXPECT_GE(seconds, 60.0) << rel;
    EXPECT_LE(seconds, 120.0) << rel;
    // Music reaches the last bar: no silent stretch before the loop.
    uint32_t bar = uint32_t(4 * s.ppq);
    bool last_bar_played = false;
    for (const Note& n : s.notes) last_bar_played |= n.tick >= end - bar;
    EXPECT_TRUE(last_bar_played) << rel;
  }
}

TEST(AssetSongs, SongsAreArrangedAndVaried) {
  for (const char* rel : SONG_FILES) {
    Song s;
    ASSERT_TRUE(read_song(rel, s));
    std::map<int, int> per_channel;
    for (const Note& n : s.notes) ++per_channel[n.channel];
    EXPECT_GT(per_channel[9], 100) << rel << ": no drum part";
    int melodic = 0;
    for (auto& [ch, count] : per_channel) melodic += ch != 9 && count > 30;
    EXPECT_GE(melodic, 3) << rel << ": needs melody, bass and harmony";
    // Distinct bars of the melody channel (channel 0): a real tune, not one bar looped.
    uint32_t bar = uint32_t(4 * s.ppq);
    std::map<uint32_t, std::vector<int>> bars;
    for (const Note& n : s.notes)
      if (n.channel == 0) {
        bars[n.tick / bar].push_back(int(n.tick % bar));
        bars[n.tick / bar].push_back(n.key);
      }
    std::set<std::vector<int>> distinct;
    for (auto& [index, content] : bars) distinct.insert(content);
    EXPECT_GE(distinct.size(), 12u) << rel;
  }
}

}  // namespace
