// The player's replays/ folder: the last flight always, the flights of the highscore table by
// date and score, never more than ten of those, and nothing else in the folder touched.
#include "persist/replay_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "file_age.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// 2026-12-15 18:30:05 UTC.
constexpr std::time_t FLIGHT_DATE = 1797359405;
// Age given to the temporary files in the sweep test that must count as old. A file without it,
// such as last.vyr.tmp.fresh1, is new and has to survive.
constexpr int OLD_ENOUGH = 11 * 60;

// Each test in a fresh working folder under the build folder, with dates named in UTC.
class ReplayFolder : public ::testing::Test {
 protected:
  ReplayFolder() : dir_(test_output_dir()), cwd_(dir_.path()) {
    // Kept names use local time, so the zone must be fixed before a name is built, and tzset makes
    // the C library take it over. One test switches zones; the next test's constructor puts UTC
    // back.
    setenv("TZ", "UTC", 1);
    tzset();
  }

  // Builds a complete replay that differs only by score and date, so two calls with the same
  // arguments give equal flights and a test can rebuild one to compare its text.
  static Replay flight(int score, std::time_t date = FLIGHT_DATE) {
    Replay replay = new_replay(7, 1, "Ace");
    replay.date = date;
    replay.score = score;
    replay.hull = 40;
    replay.frames = 30;
    replay.moves = {{10, {Action::FIRE, true}}};
    replay.checks = {{25, 0x25}, {30, 0x30}};
    return replay;
  }

  // Lists files and subfolders alike, without descending. The set makes comparisons independent of
  // directory order; the iterator throws if the folder does not exist.
  std::set<std::string> files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_.file(REPLAY_FOLDER)))
      names.insert(entry.path().filename().string());
    return names;
  }

  std::string read(const std::string& name) const { return dir_.read(std::string(REPLAY_FOLDER) + "/" + name); }
  // The content is a single letter and no valid replay, so files placed this way can be ranked or
  // spared only by their names.
  void put(const std::string& name) const { dir_.write(std::string(REPLAY_FOLDER) + "/" + name, "x"); }

  // Declared before cwd_ on purpose: members are built in this order and destroyed in reverse, so
  // the folder exists before the change into it and outlasts cwd_.
  TempDir dir_;
  ScopedChdir cwd_;
};

TEST_F(ReplayFolder, NamesAKeptFlightByItsLocalStartAndScore) {
  EXPECT_EQ(kept_replay_name(flight(12345)), "2026-12-15_183005_score-012345.vyr");
  EXPECT_EQ(kept_replay_name(flight(0, 0)), "1970-01-01_000000_score-000000.vyr");
  // A negative score is named as zero; the line below shows that six digits are a minimum width,
  // not a limit, since the largest int keeps all ten.
  EXPECT_EQ(kept_replay_name(flight(-5)), "2026-12-15_183005_score-000000.vyr");
  EXPECT_EQ(kept_replay_name(flight(2147483647)), "2026-12-15_183005_score-2147483647.vyr");
  setenv("TZ", "Asia/Kolkata", 1);  // five and a half hours ahead, the next day here
  tzset();
  EXPECT_EQ(kept_replay_name(flight(7, FLIGHT_DATE)), "2026-12-16_000005_score-000007.vyr");
}

TEST_F(ReplayFolder, AlwaysWritesTheLastFlightInAPrivateFolder) {
  const Replay first = flight(100);
  ASSERT_TRUE(save_replay(first, false));
  struct stat folder;
  ASSERT_EQ(stat(REPLAY_FOLDER, &folder), 0);
  // The mask drops the file type bits of st_mode and leaves the permissions: access for the owner
  // alone.
  EXPECT_EQ(folder.st_mode & 0777, 0700u);
  EXPECT_EQ(files(), std::set<std::string>{"last.vyr"});
  EXPECT_EQ(read("last.vyr"), replay_text(first));
  Replay read_back;
  ASSERT_EQ(read_replay("replays/last.vyr", read_back).outcome, ReplayRead::READ);
  EXPECT_EQ(read_back, first);
  EXPECT_EQ(read_back.game_version, VYA_PROJECT_VERSION);

  // A later date and another score still leave a single file, because last.vyr is replaced and a
  // flight outside the table gets no dated copy.
  const Replay second = flight(200, FLIGHT_DATE + 60);
  ASSERT_TRUE(save_replay(second, false));
  EXPECT_EQ(files(), std::set<std::string>{"last.vyr"});
  EXPECT_EQ(read("last.vyr"), replay_text(second));
}

TEST_F(ReplayFolder, KeepsAFlightOfTheTableBesideTheLast) {
  const Replay replay = flight(4200);
  ASSERT_TRUE(save_replay(replay, true));
  EXPECT_EQ(files(), (std::set<std::string>{"last.vyr", "2026-12-15_183005_score-004200.vyr"}));
  EXPECT_EQ(read("2026-12-15_183005_score-004200.vyr"), replay_text(replay));
}

TEST_F(ReplayFolder, KeepsTheTenBestAndTouchesNoOtherFile) {
  ASSERT_EQ(mkdir(REPLAY_FOLDER, 0755), 0);
  // Ten kept flights; the two of score 300 tie, the earlier ranks lower.
  const std::vector<std::string> kept = {
      "2026-01-01_100000_score-009000.vyr", "2026-01-02_100000_score-008000.vyr",
      "2026-01-03_100000_score-007000.vyr", "2026-01-04_100000_score-006000.vyr",
      "2026-01-05_100000_score-005000.vyr", "2026-01-06_100000_score-1000000.vyr",
      "2026-01-07_100000_score-000400.vyr", "2026-01-08_100000_score-000300.vyr",
      "2026-01-09_100000_score-000300.vyr", "2026-01-10_100000_score-000200.vyr"};
  // Near misses of a kept name: an extra suffix, five or eleven score digits, a one-digit month, a
  // letter in the year, a plus sign. Their scores would rank below all ten kept flights, so a
  // loose name match would delete them first.
  const std::vector<std::string> foreign = {
      "notes.txt", "2026-01-11_100000_score-000001.vyr.bak", "2026-01-11_100000_score-00001.vyr",
      "2026-01-11_100000_score-00000000001.vyr", "2026-1-11_100000_score-000001.vyr",
      "x026-01-11_100000_score-000001.vyr", "2026-01-11_100000_score-+00001.vyr", "last.vyr.old"};
  for (const std::string& name : kept) put(name);
  for (const std::string& name : foreign) put(name);
  // The name is a perfect match with the lowest possible score, so only the check that it is a
  // regular file can spare it.
  ASSERT_EQ(mkdir("replays/2026-01-12_100000_score-000000.vyr", 0700), 0);  // a folder: not ours

  // A low score that entered the table (the table was emptied since the others were flown) stays;
  // the lowest of the others goes.
  const std::string newest = "2026-12-15_183005_score-000100.vyr";
  // This makes eleven kept flights. The new 100 is the lowest but is exempt during its own save,
  // so the 200 goes.
  ASSERT_TRUE(save_replay(flight(100), true));
  std::set<std::string> expected(foreign.begin(), foreign.end());
  expected.insert(kept.begin(), kept.end());
  expected.insert({"last.vyr", newest, "2026-01-12_100000_score-000000.vyr"});
  expected.erase("2026-01-10_100000_score-000200.vyr");
  EXPECT_EQ(files(), expected);

  // Better flights push out the lowest: first that one, then of the tie the earlier.
  ASSERT_TRUE(save_replay(flight(7500, FLIGHT_DATE + 3600), true));
  expected.insert("2026-12-15_193005_score-007500.vyr");
  expected.erase(newest);
  EXPECT_EQ(files(), expected);
  ASSERT_TRUE(save_replay(flight(7600, FLIGHT_DATE + 7200), true));
  expected.insert("2026-12-15_203005_score-007600.vyr");
  expected.erase("2026-01-08_100000_score-000300.vyr");
  EXPECT_EQ(files(), expected);

  // A flight outside the table only replaces the last.
  ASSERT_TRUE(save_replay(flight(1), false));
  EXPECT_EQ(files(), expected);
  EXPECT_EQ(read("last.vyr"), replay_text(flight(1)));
}

TEST_F(ReplayFolder, SweepsTheAbandonedTemporaryFilesOfItsOwnFilesOnly) {
  ASSERT_EQ(mkdir(REPLAY_FOLDER, 0700), 0);
  // A temporary name is one of the folder's own file names, then .tmp. and six characters. The
  // others each miss one condition: a foreign base name, five characters, or too recent.
  const std::vector<std::string> abandoned = {"last.vyr.tmp.Ab12Cd",
                                              "2026-01-01_100000_score-009000.vyr.tmp.xY98zZ"};
  const std::vector<std::string> others = {"notes.txt.tmp.Ab12Cd", "last.vyr.tmp.Ab12C",
                                           "last.vyr.tmp.fresh1"};
  for (const std::string& name : abandoned) put(name);
  for (const std::string& name : others) put(name);
  for (const std::string& name : abandoned) ASSERT_TRUE(set_file_age("replays/" + name, OLD_ENOUGH));
  // These two are aged as well, so that their names alone protect them and not their youth.
  for (const char* name : {"notes.txt.tmp.Ab12Cd", "last.vyr.tmp.Ab12C"})
    ASSERT_TRUE(set_file_age(std::string("replays/") + name, OLD_ENOUGH));

  // The sweep runs as part of a save, even one that keeps no dated copy.
  ASSERT_TRUE(save_replay(flight(10), false));
  std::set<std::string> expected(others.begin(), others.end());
  expected.insert("last.vyr");
  EXPECT_EQ(files(), expected);
}

TEST_F(ReplayFolder, SaysWhyAFlightWasNotSaved) {
  dir_.write(REPLAY_FOLDER, "a file where the folder belongs");
  ::testing::internal::CaptureStderr();
  // With a plain file in the folder's place both writes fail. The failed write of last.vyr does
  // not stop the attempt at the dated copy, hence two messages.
  EXPECT_FALSE(save_replay(flight(10), true));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "engine: " + dir_.path() + "/replays/last.vyr not saved: Not a directory\n"
            "engine: " + dir_.path() + "/replays/2026-12-15_183005_score-000010.vyr not saved: Not a directory\n");
  // Clears the path so that the check at the end can tell whether a refused flight created the
  // folder.
  ASSERT_EQ(unlink(REPLAY_FOLDER), 0);

  Replay unwritable = flight(10);
  unwritable.ship = REPLAY_SHIPS;
  Replay too_long = flight(10);
  // One frame above the maximum, the smallest length that is refused.
  too_long.frames = REPLAY_MAX_FRAMES + 1;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(save_replay(unwritable, false));
  // Although this flight is for the table, it is reported once, under last.vyr: the flight itself
  // is refused before any file is tried.
  EXPECT_FALSE(save_replay(too_long, true));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "engine: " + dir_.path() + "/replays/last.vyr not saved: the flight cannot be written as a replay\n"
            "engine: " + dir_.path() + "/replays/last.vyr not saved: the flight is longer than a replay holds (an hour)\n");
  EXPECT_FALSE(fs::exists(REPLAY_FOLDER));
}

}  // namespace
