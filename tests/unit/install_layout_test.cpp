// Installed or portable: the data folder found from the program's own folder, the player's
// folder from the environment, and where a relative asset path is read from.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "install_layout.h"
#include "media/asset_path.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Sets (or with nullopt removes) an environment variable for one scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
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

  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(InstallLayout, ProgramFolderIsTheFolderOfTheRunningProgram) {
  std::string folder = program_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  EXPECT_EQ(fs::path(folder + "x").parent_path(), fs::canonical("/proc/self/exe").parent_path());
}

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
    ScopedEnv data_home("XDG_DATA_HOME", c.data_home);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(player_folder(), c.folder) << c.data_home.value_or("-") << " " << c.home.value_or("-");
  }
}

TEST(InstallLayout, EnteringThePlayerFolderMakesItPrivateAndWorksInIt) {
  TempDir home;
  ScopedEnv data_home("XDG_DATA_HOME", std::nullopt);
  ScopedEnv home_env("HOME", home.path());
  ScopedChdir stay(home.path());
  const std::string expected = home.path() + "/.local/share/vya/";
  EXPECT_EQ(enter_player_folder(), expected);
  EXPECT_EQ(fs::current_path(), fs::path(home.path() + "/.local/share/vya"));
  struct stat info;
  ASSERT_EQ(stat(expected.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // A second start finds it made already.
  EXPECT_EQ(enter_player_folder(), expected);

  // A file where the folder should be: nothing is entered.
  TempDir blocked;
  blocked.write("vya", "");
  ScopedEnv data_home_blocked("XDG_DATA_HOME", blocked.path());
  EXPECT_EQ(enter_player_folder(), "");
  EXPECT_EQ(fs::current_path(), fs::path(expected.substr(0, expected.size() - 1)));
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
  for (const auto& c : cases) EXPECT_EQ(asset_path_in(c.path, c.data_folder), c.read_from) << c.path;
}
