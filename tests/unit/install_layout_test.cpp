// Installed or portable: the data folder found from the program's own folder, the player's
// folder from the environment, and where a relative asset path is read from.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "install_layout.h"
#include "launcher_folders.h"
#include "platform/asset_path.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Sets (or with nullopt removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may no longer hold it
    // once the variable is set anew. A variable that was not set leaves old_ empty, and the
    // destructor then removes it instead of setting it to "".
    if (const char* old = std::getenv(name)) old_ = old;
    set(value);
  }
  ~ScopedEnv() { set(old_); }

 private:
  void set(const std::optional<std::string>& value) const {
    if (value) {
      setenv(name_, value->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(InstallLayout, ProgramFolderIsTheFolderOfTheRunningProgram) {
  std::string folder = program_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  // The appended "x" stands for a file in the folder: parent_path then drops it together with the
  // slash, leaving a form that can be compared with the folder of the binary that /proc/self/exe
  // links to.
  EXPECT_EQ(fs::path(folder + "x").parent_path(), fs::canonical("/proc/self/exe").parent_path());
}

// The ending lib/games/vya/ turns into share/games/vya/ and whatever stands before it is kept. The
// folder name has to match whole, hence the vyax and avya cases. An empty result means there is no
// installed data folder.
TEST(InstallLayout, OnlyTheProgramsInstallFolderHasADataFolderUnderTheSamePrefix) {
  const struct {
    const char* programs;
    const char* data;
  } cases[] = {
      {"/usr/lib/games/vya/", "/usr/share/games/vya/"},
      {"/opt/vya/lib/games/vya/", "/opt/vya/share/games/vya/"},
      {"/tmp/stage/usr/lib/games/vya/", "/tmp/stage/usr/share/games/vya/"},
      {"/work/vya/build/dist/", ""},
      {"/usr/lib/games/vyax/", ""},
      {"/usr/lib/games/avya/", ""},
      {"/usr/lib/games/", ""},
      {"./", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(installed_data_folder_of(c.programs), c.data) << c.programs;
  // The test program runs from the build folder: portable, its data beside it.
  EXPECT_EQ(installed_data_folder(), "");
  EXPECT_EQ(data_folder(), program_folder());
}

// An empty or relative XDG_DATA_HOME counts as not set, and HOME is used instead. A relative HOME
// is refused as well, which leaves no player folder at all.
TEST(InstallLayout, PlayerFolderFollowsXdgDataHomeElseHome) {
  const struct {
    std::optional<std::string> data_home, home;
    const char* folder;
  } cases[] = {
      {"/data/me", "/home/me", "/data/me/vya/"},
      {std::nullopt, "/home/me", "/home/me/.local/share/vya/"},
      {"", "/home/me", "/home/me/.local/share/vya/"},
      {"relative/data", "/home/me", "/home/me/.local/share/vya/"},
      {std::nullopt, std::nullopt, ""},
      {std::nullopt, "relative", ""},
  };
  for (const auto& c : cases) {
    // Both variables are set for each case and restored at the end of the loop body, so neither
    // the real environment nor the case before shows through.
    ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(player_folder(), c.folder) << c.data_home.value_or("-") << " " << c.home.value_or("-");
  }
}

TEST(InstallLayout, ThePlayerFolderIsMadePrivateOnce) {
  TempDir home;
  ScopedEnv data_home("XDG_DATA_HOME", std::nullopt);
  // HOME is a fresh empty folder, so .local and .local/share have to be made on the way to the
  // last one.
  ScopedEnv home_env("HOME", home.path());
  const std::string expected = home.path() + "/.local/share/vya/";
  const PlayerFolder made = make_player_folder();
  EXPECT_EQ(made.path, expected);
  EXPECT_EQ(made.error, 0);
  struct stat info;
  ASSERT_EQ(stat(expected.c_str(), &info), 0);
  // The mask drops the file-type bits. What remains must be 0700: full access for the owner and
  // none for group or others.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A second start finds it made already.
  EXPECT_EQ(make_player_folder().error, 0);
}

// The launcher's list file and the game's folder, installed or not; a player whose folder cannot
// be made is told why and keeps no file anywhere (these cases stop root too).
TEST(LauncherFolders, InstalledTheyAreThePlayersFolderOrNoneAtAll) {
  TempDir home, work, blocked;
  blocked.write("file", "");
  fs::create_directories(blocked.file("taken"));
  // Two different obstacles: "file" is a plain file where the parent folder should be, while
  // "taken" is a real folder whose entry vya is already a plain file.
  blocked.write("taken/vya", "");
  // The working folder is an empty one, so a file written by a relative path would land there and
  // be found by the is_empty check in the loop.
  ScopedChdir in_work(work.path());
  const std::string tail =
      "\n\nYou can still play, but nothing is saved: profiles last until the launcher closes, "
      "settings and highscores until the game ends.";
  const std::string not_made = "Your profiles, settings and highscores cannot be kept: the folder \"";
  const std::string unnamed =
      "Your profiles, settings and highscores cannot be kept: neither XDG_DATA_HOME nor HOME is set "
      "to the full path of a folder." + tail;
  // When the player's folder cannot be made, the list folder is empty and the game folder is
  // /proc/, where no ordinary file can be created. A portable launcher instead keeps its list
  // beside the programs and leaves the game folder empty.
  const struct {
    const char* what;
    bool installed;
    std::optional<std::string> data_home, home;
    LauncherFolders folders;
  } cases[] = {
      {"portable", false, std::nullopt, home.path(), {"/programs/", "", ""}},
      {"installed", true, std::nullopt, home.path(),
       {home.path() + "/.local/share/vya/", home.path() + "/.local/share/vya/", ""}},
      {"XDG_DATA_HOME a file", true, blocked.file("file"), home.path(),
       {"", "/proc/", not_made + blocked.file("file") + "/vya/\" could not be made (Not a directory)." + tail}},
      {"a file where the folder goes", true, blocked.file("taken"), home.path(),
       {"", "/proc/", not_made + blocked.file("taken") + "/vya/\" could not be made (Not a directory)." + tail}},
      {"XDG_DATA_HOME a folder no one can write to", true, "/proc", home.path(),
       {"", "/proc/", not_made + "/proc/vya/\" could not be made (No such file or directory)." + tail}},
      {"no HOME", true, std::nullopt, std::nullopt, {"", "/proc/", unnamed}},
      {"a relative HOME", true, std::nullopt, "home", {"", "/proc/", unnamed}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    ScopedEnv home_env("HOME", c.home);
    const LauncherFolders folders = launcher_folders("/programs/", c.installed);
    EXPECT_EQ(folders.list_folder, c.folders.list_folder);
    EXPECT_EQ(folders.game_folder, c.folders.game_folder);
    EXPECT_EQ(folders.problem, c.folders.problem);
    EXPECT_EQ(fs::current_path(), fs::path(work.path()));
    EXPECT_TRUE(fs::is_empty(work.path())) << "nothing lands in the working folder";
    // This holds only while the portable case comes before the installed one: both use the same
    // home, and the installed case makes .local/share/vya in it.
    if (!c.installed) {
      EXPECT_TRUE(fs::is_empty(home.path())) << "nothing is made for a portable launcher";
    }
  }
  // The file in the way is still a file, not replaced by a folder.
  EXPECT_TRUE(fs::is_regular_file(blocked.file("file")));
}

TEST(AssetPath, TheWorkingFoldersFileWinsThenTheDataFoldersThenThePathAsGiven) {
  TempDir work, data;
  fs::create_directories(work.file("tex"));
  fs::create_directories(data.file("tex"));
  fs::create_directories(data.file("mus"));
  work.write("tex/own.tga", "");
  data.write("tex/own.tga", "");
  data.write("tex/shipped.tga", "");
  data.write("mus/song.mid", "");
  // Paths such as ./tex/own.tga are looked up against the working folder, so it has to be the
  // test's own.
  ScopedChdir in(work.path());
  const std::string d = data.path() + "/";
  const struct {
    const char* path;
    std::string data_folder, read_from;
  } cases[] = {
      {"./tex/own.tga", d, "./tex/own.tga"},
      {"./tex/shipped.tga", d, d + "tex/shipped.tga"},
      {"mus/song.mid", d, d + "mus/song.mid"},
      {"./tex/missing.tga", d, "./tex/missing.tga"},
      {"./tex/shipped.tga", "", "./tex/shipped.tga"},
      {"/nowhere/tex/shipped.tga", d, "/nowhere/tex/shipped.tga"},
      {"", d, ""},
  };
  // own.tga exists in both folders and the working folder's wins. A path found only in the data
  // folder is joined without its leading "./". With no data folder, an absolute path or a file in
  // neither place, the path comes back unchanged.
  for (const auto& c : cases) EXPECT_EQ(asset_path_in(c.path, c.data_folder), c.read_from) << c.path;
}
