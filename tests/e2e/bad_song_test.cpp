// The menu's song replaced by whatever an unlucky player may end up with: the game still reaches
// its menu, answers the keys, leaves through the last entry with its settings saved, and says so
// in a line at most.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "audio_capture.h"
#include "e2e.h"
#include "media/asset_names.h"
#include "trace_follower.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr size_t MOST_STDERR_BYTES = 300;
constexpr int DEADLINE_MS = 10000;
constexpr int MAIN_MENU = 0, EXIT_ENTRY = 6;

// The run folder's songs linked one by one, so that one of them can be swapped for a bad file.
void link_songs_but_the_menu_song(const EngineFolder& dir) {
  fs::remove(dir.file("mus"));
  fs::create_directory(dir.file("mus"));
  for (const fs::directory_entry& song : fs::directory_iterator(fs::path(dist_dir()) / "mus")) {
    if (song.path().filename() != fs::path(MENU_SONG).filename()) fs::create_symlink(song.path(), fs::path(dir.file("mus")) / song.path().filename());
  }
}

class BadMenuSong : public ::testing::TestWithParam<std::string> {};

TEST_P(BadMenuSong, TheGameRunsOnAndLeavesWithItsSettingsSaved) {
  XServer x;
  EngineFolder dir;
  link_songs_but_the_menu_song(dir);
  make_bad_song(dir.file(MENU_SONG), GetParam());
  ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"}, {{"VYA_TRACE", dir.file("trace.txt")}});
  TraceFollower trace(dir.file("trace.txt"));
  const std::string window = run.wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "");
  run.focus_window(window);
  // The intro skipped, then down to the last entry of the menu, each step taken, and out.
  run.key("Escape");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().game_state == MAIN_MENU; }));
  for (int entry = 2; entry <= EXIT_ENTRY; ++entry) {
    run.key("Down");
    ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().main_menu_item == entry; })) << entry;
  }
  EXPECT_TRUE(run.running());
  run.key("Return");
  EXPECT_EQ(run.wait_exit(5000), 1);
  EXPECT_TRUE(dir.exists("settings.cfg"));
  const std::string errors = dir.read("stderr.txt");
  EXPECT_LE(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
  EXPECT_LE(errors.size(), MOST_STDERR_BYTES) << errors;
}

std::string test_name(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), ' ', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, BadMenuSong, ::testing::ValuesIn(BAD_SONG_KINDS), test_name);

}  // namespace
