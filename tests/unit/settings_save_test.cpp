/*
 * Saves the settings and the highscore table into a temporary folder and checks the resulting
 * file, what a later load makes of it and what a failed save leaves behind. The fixture makes that
 * folder the working folder, because save_settings and load_settings use settings.cfg there, and
 * resets the global state around a test. Most failing saves run in a forked child, which reports
 * through its exit code and a pipe, so that lowered rights and limits do not reach the tests that
 * follow.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "persist/highscores.h"
#include "persist/settings.h"
#include "temp_dir.h"

using vya::highscores;
using vya::settings;

namespace {

namespace fs = std::filesystem;

// The exact layout of a file without any scores, 44 lines long: 13 up to and including [scores],
// three for each of the ten places, and the checksum.
constexpr const char* DEFAULT_FILE =
    "[ver]\nid=1.1\n\n[video]\nfullscreen=0\n\n[sound]\nsfx=1\nmusic=1\nsfxvol=5\nmusicvol=5\n\n"
    "[scores]\n"
    "1=0\n1n=EMPTY\n1s=-1\n2=0\n2n=EMPTY\n2s=-1\n3=0\n3n=EMPTY\n3s=-1\n4=0\n4n=EMPTY\n4s=-1\n"
    "5=0\n5n=EMPTY\n5s=-1\n6=0\n6n=EMPTY\n6s=-1\n7=0\n7n=EMPTY\n7s=-1\n8=0\n8n=EMPTY\n8s=-1\n"
    "9=0\n9n=EMPTY\n9s=-1\n10=0\n10n=EMPTY\n10s=-1\n"
    "checksum=0\n";
// All that a load without warnings prints on stdout for a file of this version.
constexpr const char* VERSION_ONLY = "Configuration file found, file version: 1.1\n";
constexpr uid_t NOBODY = 65534;

std::vector<std::string> folder_entries(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename());
  }
  // A directory is listed in no particular order, so the names are sorted to compare with a fixed
  // list.
  std::sort(names.begin(), names.end());
  return names;
}

// A fresh folder of its own, made the working folder for the test's duration.
class SettingsSave : public ::testing::Test {
 protected:
  void SetUp() override { reset_settings(); }
  void TearDown() override {
    // A test may leave the folder read-only, and an ordinary user could not remove entries from it
    // then.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add);
    reset_settings();
  }
  // The order of these members matters: cwd_ and folder_ are built from dir_, and cwd_ is
  // destroyed before it.
  TempDir dir_;
  ScopedChdir cwd_{dir_.path()};
  fs::path folder_ = dir_.path();
};

TEST_F(SettingsSave, DefaultsAreWrittenInTheFileLayout) {
  EXPECT_EQ(settings_file_text(), DEFAULT_FILE);
  save_settings();
  EXPECT_EQ(dir_.read("settings.cfg"), DEFAULT_FILE);
}

TEST_F(SettingsSave, SaveThenLoadGivesTheSameSettingsAndTable) {
  settings.fullscreen = 1;
  settings.sfx_on = 0;
  settings.music_on = 1;
  settings.sfx_volume = 9;
  settings.music_volume = 1;
  // Both limits of int, equal scores, negative ones and a 3 after INT_MIN: a load must keep the
  // places as written and not sort them.
  const int scores[HIGHSCORE_COUNT] = {INT_MAX, 900, 900, 5, 0, 0, -1, -7, INT_MIN, 3};
  // Names with '=', '#' or '[' would mean something else at the start of a line but follow a key
  // such as "7n=" here. The one made of digits has 31 bytes, the longest the loader keeps.
  const char* names[HIGHSCORE_COUNT] = {"MAX", "Zo\xC3\xAB", "", "a=b", "x y",
                                        "EMPTY", "#hash", "[sect]", "0123456789012345678901234567890",
                                        "=lead"};
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    highscores.highscore_score[i] = scores[i];
    set_highscore_name(i, names[i]);
    // Gives -2 to 7, so ship numbers must come back as they are, even a negative one other than
    // the -1 of an empty place.
    highscores.highscore_ship[i] = i - 2;
  }
  const std::string written = settings_file_text();
  save_settings();

  reset_settings();
  ::testing::internal::CaptureStdout();
  load_settings();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), VERSION_ONLY);
  // Comparing the whole text covers the checksum line as well, which the checks by field below do
  // not.
  EXPECT_EQ(settings_file_text(), written);
  EXPECT_EQ(settings.music_volume, 1);
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    EXPECT_EQ(highscore_score_at(i), scores[i]);
    EXPECT_STREQ(highscore_name_at(i), names[i]);
    EXPECT_EQ(highscores.highscore_ship[i], i - 2);
  }
}

TEST_F(SettingsSave, ANameCannotAddLinesToTheFile) {
  // Written out as it is, this name would add two lines, one of them a second checksum. It is cut
  // at the first control character, as are the two below with a carriage return and a tab.
  insert_highscore(100, "AB\nchecksum=1\n11=5", 1);
  insert_highscore(50, "CD\rsfx=0", 2);
  insert_highscore(25, "EF\tGH", 0);
  save_settings();
  const std::string text = dir_.read("settings.cfg");
  // The same 44 lines as a file of defaults; the line breaks in the first name would have made it
  // 46.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 44);

  reset_settings();
  ::testing::internal::CaptureStdout();
  load_settings();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), VERSION_ONLY);
  EXPECT_EQ(settings.sfx_on, 1);
  EXPECT_EQ(highscore_score_at(0), 100);
  EXPECT_STREQ(highscore_name_at(0), "AB");
  EXPECT_STREQ(highscore_name_at(1), "CD");
  EXPECT_STREQ(highscore_name_at(2), "EF");
}

TEST_F(SettingsSave, ReplacingKeepsTheOldFilesPermissionsAndLeavesNoTemporaryFile) {
  const fs::path file = folder_ / "settings.cfg";
  dir_.write("settings.cfg", "old\n");
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // 1 means saved; the failing saves further down give 0.
  EXPECT_EQ(save_settings_file(file.c_str()), 1);
  EXPECT_EQ(dir_.read("settings.cfg"), DEFAULT_FILE);
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"settings.cfg"});
}

// A score guarded by its checksum, after more comment lines than a megabyte holds.
TEST_F(SettingsSave, ALongFileIsReadWholeSoItsTableSurvivesTheSave) {
  std::string text;
  while (text.size() < 2 * 1024 * 1024) text += "# " + std::string(60, '-') + "\n";
  // The checksum is written out by hand for 500 at place 1 and 0 elsewhere, so a change to how it
  // is computed has to be made here too.
  text += "[scores]\n1=500\n1n=ANNA\n1s=1\nchecksum=3972500\n";
  dir_.write("settings.cfg", text);
  ::testing::internal::CaptureStdout();
  load_settings();
  ::testing::internal::GetCapturedStdout();
  // A reader that stopped early would miss the table, and the save below would then put an empty
  // one in its place.
  EXPECT_EQ(highscore_score_at(0), 500);
  save_settings();
  EXPECT_NE(dir_.read("settings.cfg").find("\n1=500\n1n=ANNA\n1s=1\n"), std::string::npos);
}

// A file too large to be settings: a device's or a runaway program's output, or settings with
// something appended. It is not read, said so once naming the whole path, and left as it was by
// the save.
TEST_F(SettingsSave, AFileOverTheLimitIsNeitherReadNorWrittenOver) {
  const fs::path file = folder_ / "settings.cfg";
  const std::string head = "[sound]\nsfxvol=8\n";
  dir_.write("settings.cfg", head);
  // One byte over the limit: 67108864 + 1.
  const std::uintmax_t size = 64 * 1024 * 1024 + 1;
  // Growing the file fills it with zero bytes after the head, which stays readable at the start.
  fs::resize_file(file, size);
  const fs::file_time_type written = fs::last_write_time(file);
  ::testing::internal::CaptureStderr();
  load_settings();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "engine: " + file.string() + " not read: larger than 64 MiB; left as it is, this run's settings and "
            "highscores are not saved\n");
  // The default and not the 8 in the head: nothing is taken from a file that is refused.
  EXPECT_EQ(settings.sfx_volume, 5);
  // Gives the save something new to write, so an untouched file means that it held back.
  settings.sfx_volume = 9;
  save_settings();
  EXPECT_EQ(fs::file_size(file), size);
  EXPECT_EQ(fs::last_write_time(file), written);
  std::ifstream in(file, std::ios::binary);
  std::string start(head.size(), '\0');
  in.read(start.data(), std::streamsize(start.size()));
  EXPECT_EQ(start, head);
  EXPECT_EQ(folder_entries(folder_), std::vector<std::string>{"settings.cfg"});

  // The next run finds a file it can read and saves again.
  fs::resize_file(file, head.size());
  // A load that succeeds lifts the refusal to save left by the one before, within the same
  // process.
  load_settings();
  save_settings();
  // The head began with [sound], so [ver] at position 0 shows that the file was written anew.
  EXPECT_EQ(dir_.read("settings.cfg").find("[ver]\n"), 0u);
}

struct ChildSave {
  // What the save returned, 0 or 1; 2 if the child could not be prepared, and -1 if there was no
  // pipe or the child did not exit normally.
  int result;
  std::string error_output;
};

// Runs the save in a child process, so the identity and limits it changes stay there.
ChildSave save_in_child(const fs::path& path, void (*prepare)()) {
  int error_pipe[2];
  if (pipe(error_pipe) != 0) return {-1, ""};
  pid_t child = fork();
  if (child == 0) {
    dup2(error_pipe[1], STDERR_FILENO);
    prepare();
    // Leaves without running the exit handlers or flushing the stdio buffers inherited from the
    // test program.
    _exit(save_settings_file(path.c_str()));
  }
  // Otherwise the loop below would wait forever for the end of the pipe.
  close(error_pipe[1]);
  std::string error_output;
  char buffer[256];
  // The pipe is emptied before waiting, as a child blocked on a full pipe would never exit.
  for (ssize_t n; (n = read(error_pipe[0], buffer, sizeof buffer)) > 0;) error_output.append(buffer, n);
  close(error_pipe[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, error_output};
}

// The group has to change first: once setuid has given up root, setgid is refused. Exit code 2
// keeps a failure here apart from a failed save.
void as_unprivileged_user() {
  // Permission bits do not bind root; an ordinary user meets the read-only folder.
  if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(2);
}

void with_full_disk() {
  // By default this signal ends the process; ignored, it lets the write fail with "File too large"
  // instead.
  signal(SIGXFSZ, SIG_IGN);
  // The settings text is longer than 100 bytes, so the save fails partway. The limit does not bind
  // pipes, so the message still gets out.
  const rlimit limit = {100, 100};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
}

// For the cases where the path alone makes the save fail.
void unchanged() {}

// A failed save says why in one line naming the file, and leaves everything as it was.
TEST_F(SettingsSave, AFailedWriteLeavesTheOldFileAndNoTemporaryFileAndSaysWhy) {
  const std::string old_text = "[sound]\nsfx=0\n";
  dir_.write("settings.cfg", old_text);
  fs::create_directory(folder_ / "taken");
  settings.fullscreen = 1;

  const struct {
    const char* what;
    void (*prepare)();
    fs::path path;
    const char* reason;
  } cases[] = {
      {"read-only folder", as_unprivileged_user, folder_ / "settings.cfg", "Permission denied"},
      {"full disk", with_full_disk, folder_ / "settings.cfg", "File too large"},
      {"missing folder", unchanged, folder_ / "missing" / "settings.cfg", "No such file or directory"},
      {"a folder in the file's place", unchanged, folder_ / "taken", "Is a directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starts each case from mode 0755, which undoes the read-only case and lets the unprivileged
    // child enter the folder.
    fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read |
                                 fs::perms::group_exec | fs::perms::others_read |
                                 fs::perms::others_exec);
    if (c.prepare == as_unprivileged_user) {
      fs::permissions(folder_, fs::perms::owner_write, fs::perm_options::remove);
    }
    const ChildSave save = save_in_child(c.path, c.prepare);
    EXPECT_EQ(save.result, 0);
    EXPECT_EQ(save.error_output, "engine: " + c.path.string() + " not saved: " + c.reason + "\n");
    EXPECT_EQ(dir_.read("settings.cfg"), old_text);
    EXPECT_EQ(folder_entries(folder_), (std::vector<std::string>{"settings.cfg", "taken"}));
    // The temporary file must not have been moved into the folder that stands in the file's place.
    EXPECT_TRUE(fs::is_empty(folder_ / "taken"));
  }
}

// The game saves into its working folder; the line names the file in full all the same.
TEST_F(SettingsSave, AFailedSaveOfTheWorkingFoldersFileNamesItInFull) {
  // A folder under the file's own name makes the save fail for root as well, so no child process
  // is needed.
  fs::create_directory(folder_ / "settings.cfg");
  ::testing::internal::CaptureStderr();
  save_settings();
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "engine: " + (folder_ / "settings.cfg").string() + " not saved: Is a directory\n");
}

}  // namespace
