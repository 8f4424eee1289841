// Files both programs keep: only regular files of a bounded size are read, abandoned temporary
// files are swept, and a replacement never goes through a name planted beforehand.
#include "safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "file_age.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t NOBODY = 65534;

void age(const std::string& path, int seconds) { ASSERT_TRUE(set_file_age(path, seconds)) << path; }

TEST(SafeFile, ReadsOnlyRegularFilesAndAtMostTheirBound) {
  TempDir dir;
  dir.write("ten", "0123456789");
  dir.write("eleven", "0123456789A");
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);  // no writer: an open would wait forever
  fs::create_symlink("/dev/zero", dir.file("zero"));
  fs::create_symlink(dir.file("ten"), dir.file("link"));
  fs::create_directory(dir.file("folder"));

  const struct {
    const char* name;
    bool read;
  } cases[] = {
      {"ten", true},     {"link", true},    {"eleven", true},  {"pipe", false},
      {"zero", false},   {"folder", false}, {"missing", false},
  };
  for (const auto& c : cases) {
    std::string text = "unchanged";
    EXPECT_EQ(read_regular_file(dir.file(c.name), 10, text), c.read) << c.name;
    EXPECT_EQ(text, c.read ? "0123456789" : "unchanged") << c.name;
  }
  const int fd = open_regular_file(dir.file("pipe").c_str());
  EXPECT_EQ(fd, -1);
}

TEST(SafeFile, SweepRemovesOnlyThisUsersAbandonedTemporaryFilesOfThatName) {
  TempDir dir;
  const std::string settings = dir.file("settings.cfg");
  const int old = 60 * 60;
  const int ten_minutes_and_a_second = 10 * 60 + 1;
  const struct {
    const char* name;
    int age_seconds;
    bool swept;
  } files[] = {
      {"settings.cfg", old, false},
      {"settings.cfg.tmp.Ab12Cd", old, true},
      {"settings.cfg.tmp.zzzzzz", ten_minutes_and_a_second, true},
      {"settings.cfg.tmp.Xy34Ef", 5, false},  // a save running in another game right now
      {"settings.cfg.tmp.Ab12C", old, false},
      {"settings.cfg.tmp.Ab12Cd7", old, false},
      {"settings.cfg.tmp.Ab-2Cd", old, false},
      {"settings.cfg.tmp", old, false},
      {"profiles.cfg.tmp.Ab12Cd", old, false},
      {"xsettings.cfg.tmp.Ab12Cd", old, false},
  };
  for (const auto& f : files) {
    dir.write(f.name, "kept?");
    age(dir.file(f.name), f.age_seconds);
  }
  // Not regular files, or not this user's: left alone whatever their age.
  dir.write("target", "target");
  fs::create_symlink(dir.file("target"), dir.file("settings.cfg.tmp.Link00"));
  age(dir.file("settings.cfg.tmp.Link00"), old);
  fs::create_directory(dir.file("settings.cfg.tmp.Fold00"));
  age(dir.file("settings.cfg.tmp.Fold00"), old);
  dir.write("settings.cfg.tmp.Other0", "someone else's");
  const bool other_user = geteuid() == 0 && chown(dir.file("settings.cfg.tmp.Other0").c_str(), NOBODY, NOBODY) == 0;
  age(dir.file("settings.cfg.tmp.Other0"), old);

  sweep_stale_temp_files(settings);

  for (const auto& f : files) EXPECT_EQ(dir.exists(f.name), !f.swept) << f.name;
  EXPECT_TRUE(fs::is_symlink(dir.file("settings.cfg.tmp.Link00")));
  EXPECT_EQ(dir.read("target"), "target");
  EXPECT_TRUE(fs::is_directory(dir.file("settings.cfg.tmp.Fold00")));
  if (other_user) {
    EXPECT_TRUE(dir.exists("settings.cfg.tmp.Other0"));
  }
}

TEST(SafeFile, SweepOfABarePathLooksInTheWorkingFolder) {
  TempDir dir;
  ScopedChdir cwd(dir.path());
  dir.write("settings.cfg.tmp.Ab12Cd", "stale");
  age(dir.file("settings.cfg.tmp.Ab12Cd"), 60 * 60);
  sweep_stale_temp_files("settings.cfg");
  EXPECT_FALSE(dir.exists("settings.cfg.tmp.Ab12Cd"));
}

TEST(SafeFile, ReplacingNeverWritesThroughAPlantedName) {
  TempDir dir;
  dir.write("victim", "victim");
  dir.write("list", "old");
  ASSERT_EQ(chmod(dir.file("list").c_str(), 0604), 0);
  // The fixed names a writer could be expected to use: the old one and the template itself.
  for (const char* planted : {"list.tmp", "list.tmp.XXXXXX"})
    fs::create_symlink(dir.file("victim"), dir.file(planted));

  ASSERT_TRUE(replace_file(dir.file("list"), "new"));
  EXPECT_EQ(dir.read("list"), "new");
  EXPECT_EQ(dir.read("victim"), "victim");
  EXPECT_EQ(fs::status(dir.file("list")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 4);  // victim, list and the two planted links: no temporary file is left
}

}  // namespace
