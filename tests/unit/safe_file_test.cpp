// Files both programs keep: only regular files of a bounded size are read, abandoned temporary
// files are swept, and a replacement never goes through a name planted beforehand.
#include "safe_file.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "file_age.h"
#include "temp_dir.h"

// The calls a save makes, watched: every change of the process's umask is counted, and a test
// can make the next close report an interrupting signal after it has let the descriptor go, as
// Linux does.
std::atomic<int> umask_calls{0};
std::atomic<bool> interrupt_next_close{false};

extern "C" mode_t umask(mode_t mask) {
  ++umask_calls;
  return static_cast<mode_t>(syscall(SYS_umask, mask));
}

extern "C" int close(int fd) {
  const int result = static_cast<int>(syscall(SYS_close, fd));
  if (result != 0 || !interrupt_next_close.exchange(false)) return result;
  errno = EINTR;
  return -1;
}

namespace {

namespace fs = std::filesystem;

constexpr uid_t NOBODY = 65534;

void age(const std::string& path, int seconds) { ASSERT_TRUE(set_file_age(path, seconds)) << path; }

// Whether anything opened the file at path while act ran (a watch on the file itself sees every
// open, by any name).
bool opened_while(const std::string& path, const std::function<void()>& act) {
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  EXPECT_GE(inotify_add_watch(watch, path.c_str(), IN_OPEN), 0) << path;
  act();
  alignas(inotify_event) char events[4096];
  const bool opened = read(watch, events, sizeof events) > 0;
  close(watch);
  return opened;
}

TEST(SafeFile, OnlyARegularFileIsEverOpened) {
  TempDir dir;
  dir.write("list", "Ace\r\n");
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  fs::create_directory(dir.file("folder"));
  // A device of its own, the numbers of /dev/null: no other program opens it meanwhile.
  const bool device = mknod(dir.file("device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;
  fs::create_symlink(dir.file("device"), dir.file("device-link"));

  const struct {
    const char* name;
    bool opened;
  } cases[] = {
      {"list", true}, {"pipe", false}, {"folder", false}, {"device", false}, {"device-link", false},
  };
  for (const auto& c : cases) {
    if (!device && std::string(c.name).rfind("device", 0) == 0) continue;  // mknod needs root
    const std::string path = dir.file(c.name);
    EXPECT_EQ(opened_while(path, [&] { close(open_regular_file(path.c_str())); }), c.opened) << c.name;
    std::string text;
    EXPECT_EQ(opened_while(path, [&] { read_whole_file(path, 100, text); }), c.opened) << c.name;
  }
}

TEST(SafeFile, AFileIsReadWholeOrNotAtAll) {
  TempDir dir;
  dir.write("ten", "0123456789");
  dir.write("eleven", "0123456789A");
  ASSERT_EQ(mkfifo(dir.file("pipe").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", dir.file("zero"));
  fs::create_directory(dir.file("folder"));

  const struct {
    const char* name;
    FileRead::Outcome outcome;
  } cases[] = {
      {"ten", FileRead::WHOLE},        {"eleven", FileRead::TOO_LARGE}, {"pipe", FileRead::ABSENT},
      {"zero", FileRead::ABSENT},      {"folder", FileRead::ABSENT},    {"missing", FileRead::ABSENT},
      {"ten/below-a-file", FileRead::ABSENT},
  };
  for (const auto& c : cases) {
    std::string text = "unchanged";
    const FileRead read = read_whole_file(dir.file(c.name), 10, text);
    EXPECT_EQ(read.outcome, c.outcome) << c.name;
    EXPECT_EQ(read.left_unread(), c.outcome == FileRead::TOO_LARGE) << c.name;
    EXPECT_EQ(text, c.outcome == FileRead::WHOLE ? "0123456789" : "unchanged") << c.name;
  }
  // A file far over the limit is refused from its size alone, without a read.
  dir.write("huge", "");
  fs::resize_file(dir.file("huge"), std::uintmax_t(1) << 40);
  std::string text;
  EXPECT_EQ(read_whole_file(dir.file("huge"), 64 << 20, text).outcome, FileRead::TOO_LARGE);
  EXPECT_EQ(unread_reason({FileRead::TOO_LARGE}, 64 << 20), "larger than 64 MiB");
  EXPECT_EQ(unread_reason({FileRead::TOO_LARGE}, 10), "larger than 10 bytes");
}

TEST(SafeFile, AFileThatCannotBeReadIsToldFromAMissingOne) {
  TempDir dir;
  fs::permissions(dir.path(), fs::perms::all);
  dir.write("locked", "Ace\r\n");
  fs::permissions(dir.file("locked"), fs::perms::none);
  // Permission bits do not bind root: an ordinary user meets the locked file.
  const pid_t child = fork();
  if (child == 0) {
    if (geteuid() == 0 && (setgid(NOBODY) != 0 || setuid(NOBODY) != 0)) _exit(2);
    std::string text = "unchanged";
    const FileRead read = read_whole_file(dir.file("locked"), 100, text);
    _exit(read.outcome == FileRead::UNREADABLE && read.error == EACCES && read.left_unread() &&
                  text == "unchanged" && unread_reason(read, 100) == "Permission denied"
              ? 0
              : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

// The process's umask as the kernel tells it, without setting it.
mode_t current_umask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("Umask:", 0) == 0) return static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8));
  ADD_FAILURE() << "no Umask line";
  return 0;
}

TEST(SafeFile, ASaveLeavesTheUmaskAloneAndANewFileGetsTheModeItImplies) {
  TempDir dir;
  const int calls = umask_calls;
  ASSERT_TRUE(replace_file(dir.file("new"), "text"));
  EXPECT_EQ(umask_calls, calls) << "a file another thread made meanwhile would get no mask";
  struct stat file;
  ASSERT_EQ(stat(dir.file("new").c_str(), &file), 0);
  EXPECT_EQ(file.st_mode & 07777, 0666 & ~current_umask());
}

TEST(SafeFile, ACloseInterruptedAfterTheTextIsOnTheDiskStillReplacesTheFile) {
  TempDir dir;
  dir.write("list", "old");
  interrupt_next_close = true;
  EXPECT_TRUE(replace_file(dir.file("list"), "new"));
  EXPECT_FALSE(interrupt_next_close) << "the save closed its temporary file";
  EXPECT_EQ(dir.read("list"), "new");
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1);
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

// Whatever stands at the saved name: a regular file keeps its mode; a link to a regular file
// keeps working (that file is replaced, in its own folder, with its mode; the link stays); a
// device, a pipe or any other link is replaced by a new file with the mode an ordinary create
// gives, never the mode of what stood there (a device's 0666).
TEST(SafeFile, ASaveKeepsARegularFilesModeAndALinkToOneAndTakesNoOtherMode) {
  TempDir dir;
  fs::create_directory(dir.file("elsewhere"));
  const mode_t created = 0666 & ~current_umask();
  const struct {
    const char* what;
    std::function<void()> make;
    const char* written;  // the file the text is in afterwards
    mode_t mode;
    const char* link_to;  // where the saved name still leads, if it stays a link
  } cases[] = {
      {"a regular file of mode 0604",
       [&] {
         dir.write("saved", "old");
         ASSERT_EQ(chmod(dir.file("saved").c_str(), 0604), 0);
       },
       "saved", 0604, nullptr},
      {"a link to a regular file of mode 0600 in another folder",
       [&] {
         dir.write("elsewhere/real", "old");
         ASSERT_EQ(chmod(dir.file("elsewhere/real").c_str(), 0600), 0);
         fs::create_symlink("elsewhere/real", dir.file("saved"));
       },
       "elsewhere/real", 0600, "elsewhere/real"},
      {"a link to a link to a regular file",
       [&] {
         dir.write("elsewhere/real", "old");
         ASSERT_EQ(chmod(dir.file("elsewhere/real").c_str(), 0640), 0);
         fs::create_symlink(dir.file("elsewhere/real"), dir.file("elsewhere/hop"));
         fs::create_symlink("elsewhere/hop", dir.file("saved"));
       },
       "elsewhere/real", 0640, "elsewhere/hop"},
      {"a link to /dev/null", [&] { fs::create_symlink("/dev/null", dir.file("saved")); }, "saved", created, nullptr},
      {"a link to nothing", [&] { fs::create_symlink(dir.file("gone"), dir.file("saved")); }, "saved", created,
       nullptr},
      {"a link to a folder", [&] { fs::create_symlink(dir.file("elsewhere"), dir.file("saved")); }, "saved", created,
       nullptr},
      {"a pipe of mode 0666",
       [&] {
         ASSERT_EQ(mkfifo(dir.file("saved").c_str(), 0600), 0);
         ASSERT_EQ(chmod(dir.file("saved").c_str(), 0666), 0);
       },
       "saved", created, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir.file("elsewhere"));
    fs::create_directory(dir.file("elsewhere"));
    fs::remove(dir.file("saved"));
    c.make();
    ASSERT_TRUE(replace_file(dir.file("saved"), "new"));
    struct stat written;
    ASSERT_EQ(lstat(dir.file(c.written).c_str(), &written), 0);
    EXPECT_TRUE(S_ISREG(written.st_mode));
    EXPECT_EQ(written.st_mode & 07777, c.mode);
    EXPECT_EQ(dir.read(c.written), "new");
    if (c.link_to != nullptr) {
      EXPECT_TRUE(fs::is_symlink(dir.file("saved")));
      EXPECT_EQ(fs::read_symlink(dir.file("saved")).filename(), fs::path(c.link_to).filename());
    }
    for (const std::string& folder : {dir.path(), dir.file("elsewhere")})
      for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
  struct stat null;
  ASSERT_EQ(stat("/dev/null", &null), 0);
  EXPECT_TRUE(S_ISCHR(null.st_mode) && (null.st_mode & 07777) == 0666) << "the device is as it was";
}

}  // namespace
