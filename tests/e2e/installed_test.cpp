// The game as a player gets it from the package: installed under a staged prefix, started by
// the vya command as an unprivileged player whose home is a fresh folder. The launcher keeps
// the profiles in the player's folder and starts the installed game there; the game finds its
// pictures in the installed data folder and writes its settings beside the profiles; nothing
// under the prefix changes.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "e2e.h"
#include "launcher_window.h"
#include "trace_follower.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr const char* PLAYER = "nobody";
constexpr const char* PLAYER_GROUP = "nogroup";
constexpr int GAME_TIMEOUT_MS = 20000;
constexpr int MAIN_MENU = 0;  // the main menu's screen code
// The intro's pictures fill the window with hundreds of shades; without them it stays a few
// flat colours.
constexpr int PICTURE_COLOURS = 100;

// Every path under a folder with its size, modification time and mode.
using Snapshot = std::map<std::string, std::tuple<uintmax_t, long, unsigned>>;

Snapshot snapshot(const std::string& folder) {
  Snapshot files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    struct stat info;
    if (lstat(entry.path().c_str(), &info) != 0) continue;
    const long modified = info.st_mtim.tv_sec * 1000000000L + info.st_mtim.tv_nsec;
    files[entry.path().string()] = {uintmax_t(info.st_size), modified, unsigned(info.st_mode)};
  }
  return files;
}

// A prefix staged the way the package installs it: DESTDIR=<stage> cmake --install --prefix /usr.
struct StagedInstall : TempDir {
  StagedInstall() : TempDir(test_output_dir()) {
    fs::permissions(path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    const std::string command = "DESTDIR='" + path() + "' '" VYA_CMAKE_COMMAND "' --install '" VYA_BUILD_DIR
                                "' --prefix /usr > '" + log() + "' 2>&1";
    status = std::system(command.c_str());
  }
  std::string usr(const std::string& name) const { return file("usr/" + name); }
  std::string log() const { return file("install.log"); }
  int status = -1;
};

// The player's home, theirs alone.
struct PlayerHome : TempDir {
  PlayerHome() : TempDir(test_output_dir()) {
    const passwd* player = getpwnam(PLAYER);
    ok = player != nullptr && chown(path().c_str(), player->pw_uid, player->pw_gid) == 0;
    uid = player ? player->pw_uid : 0;
  }
  std::string player_folder() const { return path() + "/.local/share/vya/"; }
  bool ok = false;
  uid_t uid = 0;
};

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The process the launcher started: its program file and working folder.
struct Child {
  std::string exe, cwd;
};

Child started_child(pid_t parent) {
  for (const ChildProcess& child : child_processes(parent)) {
    if (child.state == 'Z') continue;
    const fs::path proc = "/proc/" + std::to_string(child.pid);
    std::error_code error;
    return {fs::read_symlink(proc / "exe", error).string(), fs::read_symlink(proc / "cwd", error).string()};
  }
  return {};
}

// How many colours one window shows, from a capture of that window alone.
int window_colours(const std::string& display, const std::string& window, const std::string& png) {
  const std::string capture =
      "import -display " + display + " -window " + window + " '" + png + "' 2>/dev/null";
  if (std::system(capture.c_str()) != 0) return 0;
  FILE* p = popen(("convert '" + png + "' -unique-colors -format '%w' info: 2>/dev/null").c_str(), "r");
  int colours = 0;
  if (p != nullptr) {
    if (std::fscanf(p, "%d", &colours) != 1) colours = 0;
    pclose(p);
  }
  return colours;
}

TEST(InstalledGame, APlayersProfilesAndSettingsLiveInTheirOwnFolderAndThePrefixStaysUntouched) {
  if (geteuid() != 0) GTEST_SKIP() << "running the game as another player needs root";
  StagedInstall prefix;
  ASSERT_EQ(prefix.status, 0) << read_text(prefix.log());
  PlayerHome home;
  ASSERT_TRUE(home.ok);
  const Snapshot installed = snapshot(prefix.path());

  XServer x;
  std::map<std::string, std::string> env = VYA_ENV;
  env["HOME"] = home.path();
  env["VYA_TRACE"] = home.path() + "/trace.txt";
  TraceFollower trace(env["VYA_TRACE"]);
  ProgramRun run(x, home.path(), "/usr/bin/env",
                 {"-u", "XDG_DATA_HOME", "setpriv", std::string("--reuid=") + PLAYER,
                  std::string("--regid=") + PLAYER_GROUP, "--clear-groups", "--", prefix.usr("games/vya")},
                 env);
  const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
  ASSERT_NE(form, "");
  add_profile_in_launcher(run, form, "Ace");
  run.click(form, LAUNCH_X, LAUNCH_Y);

  const std::string player = home.player_folder();
  const std::string game = run.wait_for_window(GAME_TITLE, GAME_TIMEOUT_MS);
  ASSERT_NE(game, "") << "the launcher found the installed game and started it";
  EXPECT_EQ(read_text(player + "profiles.cfg"), "Ace\r\n");
  const Child child = started_child(run.pid());
  EXPECT_EQ(child.exe, prefix.usr("lib/games/vya/engine"));
  EXPECT_EQ(child.cwd + "/", player);

  const std::string png = test_output_dir() + "/installed_intro.png";
  EXPECT_TRUE(wait_until(GAME_TIMEOUT_MS,
                         [&] { return window_colours(x.display(), game, png) > PICTURE_COLOURS; }))
      << "the intro's pictures came from the installed data folder; see " << png;

  // Intro skipped, then the main menu's last item.
  run.focus_window(game);
  run.key("Escape");
  EXPECT_TRUE(wait_until(GAME_TIMEOUT_MS, [&] { return trace.latest().game_state == MAIN_MENU; }));
  for (int i = 0; i < 5; ++i) run.key("Down");
  run.key("Return");
  EXPECT_TRUE(wait_until(GAME_TIMEOUT_MS, [&] { return run.wait_for_window(GAME_TITLE, 0).empty(); }));
  // The window goes first; the game's shutdown then writes the file whole, by a rename.
  EXPECT_TRUE(wait_until(GAME_TIMEOUT_MS, [&] { return fs::exists(player + "settings.cfg"); }));
  const std::string settings = read_text(player + "settings.cfg");
  EXPECT_EQ(settings.rfind("[ver]\n", 0), 0u) << settings;
  EXPECT_NE(settings.find("\n1n=EMPTY\n"), std::string::npos) << settings;

  run.close_window(form);
  EXPECT_EQ(run.wait_exit(5000), 0);

  struct stat info;
  ASSERT_EQ(stat(player.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, home.uid);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(stat((player + "settings.cfg").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, home.uid) << "written by the player, not by root";
  EXPECT_EQ(snapshot(prefix.path()), installed) << "nothing under the prefix was written";
}

// A folder of the player's own, or of root's when they are not to write in it.
std::string make_folder(const std::string& path, uid_t owner, mode_t mode) {
  fs::create_directories(path);
  if (chown(path.c_str(), owner, owner) != 0 || chmod(path.c_str(), mode) != 0) ADD_FAILURE() << path;
  return path;
}

// What the form toolkit (FLTK 1.3) writes into any home on its first start, of any program of
// its: its own options file, .fltk/fltk.org/fltk.prefs. That is the toolkit's, not the game's.
Snapshot without_toolkit_options(Snapshot files) {
  std::erase_if(files, [](const auto& file) { return file.first.find("/.fltk") != std::string::npos; });
  return files;
}

// The player's folder cannot be made: the launcher says why in its warning, and the player still
// plays, with nothing written anywhere: not where the launcher was started (a folder the player
// may write to), not in their home, not under the prefix.
TEST(InstalledGame, WithoutAFolderOfTheirOwnThePlayerIsToldPlaysAndNothingIsWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "running the game as another player needs root";
  StagedInstall prefix;
  ASSERT_EQ(prefix.status, 0) << read_text(prefix.log());
  const Snapshot installed = snapshot(prefix.path());
  const uid_t player = getpwnam(PLAYER)->pw_uid;
  constexpr mode_t OPEN = 0755, READ_ONLY = 0555;

  // Each case makes its folders in scratch (the player's home is scratch/home, theirs and open)
  // and gives env's arguments that set or unset the variables.
  using Arguments = std::vector<std::string>;
  const struct {
    const char* what;
    std::function<Arguments(const TempDir& scratch)> prepare;
  } cases[] = {
      {"XDG_DATA_HOME is a file",
       [&](const TempDir& scratch) {
         scratch.write("home/data", "");
         return Arguments{"XDG_DATA_HOME=" + scratch.file("home/data")};
       }},
      {"XDG_DATA_HOME is a folder the player cannot write to",
       [&](const TempDir& scratch) {
         return Arguments{"XDG_DATA_HOME=" + make_folder(scratch.file("root-only"), 0, OPEN)};
       }},
      {"XDG_DATA_HOME is a link to /",
       [&](const TempDir& scratch) {
         fs::create_symlink("/", scratch.file("home/root"));
         return Arguments{"XDG_DATA_HOME=" + scratch.file("home/root")};
       }},
      {"HOME is not set", [&](const TempDir&) { return Arguments{"-u", "XDG_DATA_HOME", "-u", "HOME"}; }},
      {"HOME is read-only",
       [&](const TempDir& scratch) {
         make_folder(scratch.file("home"), player, READ_ONLY);
         return Arguments{"-u", "XDG_DATA_HOME"};
       }},
  };
  XServer x;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir scratch(test_output_dir());
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    const std::string start = make_folder(scratch.file("start"), player, OPEN);
    const std::string home = make_folder(scratch.file("home"), player, OPEN);
    Arguments args = c.prepare(scratch);
    const Snapshot home_before = snapshot(home);
    args.insert(args.end(), {"setpriv", std::string("--reuid=") + PLAYER, std::string("--regid=") + PLAYER_GROUP,
                             "--clear-groups", "--", prefix.usr("games/vya")});
    std::map<std::string, std::string> env = VYA_ENV;
    env["HOME"] = home;
    ProgramRun run(x, start, "/usr/bin/env", args, env);

    const std::string warning = run.wait_for_window("Warning", FORM_TIMEOUT_MS);
    ASSERT_NE(warning, "") << "the launcher says why";
    run.focus_window(warning);
    run.key("Return");
    const std::string form = run.wait_for_window(FORM_TITLE, FORM_TIMEOUT_MS);
    ASSERT_NE(form, "") << "running: " << run.running() << ", standard error:\n" << run.stderr_text();
    add_profile_in_launcher(run, form, "Ace");
    run.click(form, LAUNCH_X, LAUNCH_Y);
    const std::string game = run.wait_for_window(GAME_TITLE, GAME_TIMEOUT_MS);
    ASSERT_NE(game, "") << "the player plays all the same";
    EXPECT_EQ(started_child(run.pid()).cwd, "/proc") << "a folder where no one can make a file";
    run.close_window(game);
    EXPECT_TRUE(wait_until(GAME_TIMEOUT_MS, [&] { return run.wait_for_window(GAME_TITLE, 0).empty(); }));
    run.close_window(form);
    EXPECT_EQ(run.wait_exit(5000), 0);

    std::vector<std::string> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(start)) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"stderr.txt", "stdout.txt"})) << "only the test's own output";
    EXPECT_EQ(without_toolkit_options(snapshot(home)), home_before);
    EXPECT_FALSE(fs::exists("/vya"));
    EXPECT_EQ(snapshot(prefix.path()), installed) << "nothing under the prefix was written";
  }
}

}  // namespace
