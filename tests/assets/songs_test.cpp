// The songs as FluidSynth plays them: General MIDI files of 60 to 120 seconds whose
// tracks all end on the same bar line, so the loop restarts without a gap, with melody,
// bass, harmony and drums, and bars that change as the song goes on.
#include "asset_files.h"
#include "song_file.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

TEST(AssetSongs, SongsLoopOnABarLineAndLastOneToTwoMinutes) {
  for (const char* rel : SONG_FILES) {
    SongFile s;
    ASSERT_TRUE(read_song_file(dist_path(rel), s));
    EXPECT_EQ(s.format, 1) << rel;
    ASSERT_GT(s.ppq, 0) << rel;
    ASSERT_FALSE(s.track_ends.empty()) << rel;
    uint32_t end = s.track_ends.front();
    for (uint32_t e : s.track_ends) EXPECT_EQ(e, end) << rel << ": tracks end at different ticks";
    EXPECT_EQ(end % uint32_t(4 * s.ppq), 0u) << rel << ": does not end on a bar line";
    EXPECT_LE(s.last_note_off, end) << rel;
    for (const SongNote& n : s.notes) EXPECT_LT(n.tick, end) << rel << ": a note starts at the loop point";
    double seconds = double(end) / s.ppq * s.us_per_quarter / 1e6;
    EXPECT_GE(seconds, 60.0) << rel;
    EXPECT_LE(seconds, 120.0) << rel;
    // Music reaches the last bar: no silent stretch before the loop.
    uint32_t bar = uint32_t(4 * s.ppq);
    bool last_bar_played = false;
    for (const SongNote& n : s.notes) last_bar_played |= n.tick >= end - bar;
    EXPECT_TRUE(last_bar_played) << rel;
  }
}

TEST(AssetSongs, SongsAreArrangedAndVaried) {
  for (const char* rel : SONG_FILES) {
    SongFile s;
    ASSERT_TRUE(read_song_file(dist_path(rel), s));
    std::map<int, int> per_channel;
    for (const SongNote& n : s.notes) ++per_channel[n.channel];
    EXPECT_GT(per_channel[9], 100) << rel << ": no drum part";
    int melodic = 0;
    for (auto& [ch, count] : per_channel) melodic += ch != 9 && count > 30;
    EXPECT_GE(melodic, 3) << rel << ": needs melody, bass and harmony";
    // Distinct bars of the melody channel (channel 0): a real tune, not one bar looped.
    uint32_t bar = uint32_t(4 * s.ppq);
    std::map<uint32_t, std::vector<int>> bars;
    for (const SongNote& n : s.notes)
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
