#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int DEADLINE_MS = 30000;
// Loading this file prints the version line and a warning for the bad key (see the settings file
// tests), so a game that read it could not stay silent.
constexpr const char* SETTINGS_THAT_PRINT = "[ver]\nid=1.1\n\n[sound]\nsfx = 0\n";

// The game run with nothing in its environment but env: no display unless env names one. Its
// output goes to stdout.txt and stderr.txt in its folder.
class RunWithoutX {
 public:
  RunWithoutX(const EngineFolder& dir, const std::vector<std::string>& env) {
    pid_ = fork();
    if (pid_ != 0) return;
    if (chdir(dir.path().c_str()) != 0) _exit(126);
    const int out = open("stdout.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("stderr.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    std::vector<char*> envp;
    for (const std::string& variable : env) envp.push_back(const_cast<char*>(variable.c_str()));
    envp.push_back(nullptr);
    const std::string program = dir.engine_path();
    char* argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>("Ace"), nullptr};
    execve(program.c_str(), argv, envp.data());
    _exit(127);
  }
  ~RunWithoutX() {
    if (pid_ > 0 && status_ == NOT_ENDED) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  RunWithoutX(const RunWithoutX&) = delete;
  RunWithoutX& operator=(const RunWithoutX&) = delete;
  pid_t pid() const { return pid_; }
  // The exit status, or -1 when it did not end in time (or ended by a signal).
  int wait_exit(int timeout_ms) {
    wait_until(timeout_ms, [&] {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
      status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return true;
    });
    return status_ == NOT_ENDED ? -1 : status_;
  }

 private:
  static constexpr int NOT_ENDED = -2;
  pid_t pid_ = -1;
  int status_ = NOT_ENDED;
};

int lines_of(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

bool is_800x600(ProgramRun& run, const std::string& window) {
  return run.xdotool("getwindowgeometry --shell " + window).find("WIDTH=800\nHEIGHT=600") != std::string::npos;
}

TEST(EngineEntry, WithoutAProfileEndsAtOnceWithStatus0AndNoWindow) {
  XServer x;
  EngineFolder dir;
  dir.write("settings.cfg", SETTINGS_THAT_PRINT);
  ProgramRun run(x, dir.path(), dir.engine_path(), {});
  EXPECT_EQ(run.wait_exit(DEADLINE_MS), 0);
  EXPECT_EQ(run.xdotool("search --name Veyrant"), "");
  EXPECT_EQ(run.stdout_text(), "") << "no settings are read";
  EXPECT_EQ(dir.read("settings.cfg"), SETTINGS_THAT_PRINT) << "nor written";
}

using Pixels = std::vector<std::pair<int, int>>;

int leftmost_column(const Pixels& pixels) {
  int left = -1;
  for (const auto& [col, row] : pixels) left = left < 0 ? col : std::min(left, col);
  return left;
}

int rightmost_column(const Pixels& pixels) {
  int right = -1;
  for (const auto& [col, row] : pixels) right = std::max(right, col);
  return right;
}

// The white pixels of the main menu's "active profile: <name>" line, as (column, row) pairs.
Pixels profile_line_of_a_run(const XServer& x, const std::vector<std::string>& args) {
  EngineFolder dir;
  ProgramRun run(x, dir.path(), dir.engine_path(), args);
  const std::string window = run.wait_for_window(GAME_TITLE);
  EXPECT_NE(window, "") << "'" << args[0] << "'";
  if (window.empty()) return {};
  EXPECT_TRUE(is_800x600(run, window)) << "'" << args[0] << "'";
  run.focus_window(window);
  run.key("Escape");
  Pixels white, before;
  // The menu is up once its line holds the words "active profile" (at least the "a" that starts
  // it), the same in two looks (a look may catch the window half redrawn).
  EXPECT_TRUE(wait_until(DEADLINE_MS, [&] {
    const WindowPixels p(x, window);
    before = std::move(white);
    white.clear();
    for (int y = 0; y < p.height() * 3 / 100; ++y)
      for (int col = 0; col < p.width() * 6 / 10; ++col)
        if (p.pixel(col, y) == ScreenRgb{255, 255, 255}) white.emplace_back(col, y);
    return !white.empty() && leftmost_column(white) < p.width() * 3 / 100 && white == before;
  })) << "the main menu of '" << args[0] << "'";
  run.close_window(window);
  EXPECT_EQ(run.wait_exit(DEADLINE_MS), 0);
  return white;
}

// The first argument is the profile name the menu shows, even an empty one; later arguments
// change nothing. Each run opens the 800x600 window.
TEST(EngineEntry, TheFirstArgumentIsTheProfileNameEvenEmptyAndTheRestAreIgnored) {
  XServer x;
  const auto ace = profile_line_of_a_run(x, {"Ace"});
  const auto ace_and_more = profile_line_of_a_run(x, {"Ace", "ignored", "--also-ignored"});
  const auto empty_then_ace = profile_line_of_a_run(x, {"", "Ace"});
  ASSERT_FALSE(ace.empty());
  EXPECT_EQ(ace_and_more, ace) << "the same line, whatever follows the name";
  EXPECT_LT(rightmost_column(empty_then_ace), rightmost_column(ace)) << "the empty name, not the next argument";
  EXPECT_GT(rightmost_column(empty_then_ace), 0) << "the line itself is still shown";
}

// A profile name is UTF-8: "Zoë" is "Zoe" with the two dots of the diaeresis over the "e" (in
// Times 10, one row apart from its top and two columns apart), not two glyphs for its two bytes.
TEST(EngineEntry, TheProfileNameIsDrawnAsUtf8) {
  XServer x;
  auto plain = profile_line_of_a_run(x, {"Zoe"});
  auto umlaut = profile_line_of_a_run(x, {"Zo\u00eb"});
  std::sort(plain.begin(), plain.end());
  std::sort(umlaut.begin(), umlaut.end());
  ASSERT_FALSE(plain.empty());
  Pixels added;
  std::set_difference(umlaut.begin(), umlaut.end(), plain.begin(), plain.end(), std::back_inserter(added));
  EXPECT_EQ(umlaut.size(), plain.size() + 2) << "every pixel of Zoe and the two dots";
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0].second, added[1].second) << "side by side";
  EXPECT_EQ(std::abs(added[0].first - added[1].first), 2);
  EXPECT_EQ(added[0].first, rightmost_column(plain) - 2) << "over the e, the line's last letter";
}

// Closing the window and the stop signals (Ctrl+C, a logout, a shutdown, a closed terminal's two
// hang-ups) end the game the same way: settings saved, status 0.
TEST(EngineEntry, ClosingTheWindowOrAStopSignalSavesTheSettingsAndEndsWithStatus0) {
  constexpr int WINDOW_CLOSED = 0, TERMINAL_CLOSED = -1;
  for (int stop : {WINDOW_CLOSED, SIGINT, SIGTERM, SIGHUP, TERMINAL_CLOSED}) {
    const std::string how = stop == WINDOW_CLOSED     ? "window closed"
                            : stop == TERMINAL_CLOSED ? "terminal closed: two hang-ups 0.4 ms apart"
                                                      : "signal " + std::to_string(stop);
    XServer x;
    EngineFolder dir;
    dir.write("settings.cfg", "[sound]\nsfxvol=8\n");
    ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"});
    const std::string window = run.wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "") << how;
    if (stop == WINDOW_CLOSED) {
      run.close_window(window);
    } else if (stop == TERMINAL_CLOSED) {
      hang_up_as_a_closed_terminal(run.pid());
    } else {
      kill(run.pid(), stop);
    }
    EXPECT_EQ(run.wait_exit(DEADLINE_MS), 0) << how;
    const std::string saved = dir.read("settings.cfg");
    EXPECT_NE(saved.find("\nsfxvol=8\n"), std::string::npos) << how << "\n" << saved;
    EXPECT_NE(saved.find("\nchecksum="), std::string::npos) << how << "\n" << saved;
  }
}

// With settings.cfg a folder the save fails: every exit says so in one line naming the file, and
// keeps its own status.
TEST(EngineEntry, EveryExitReportsAFailedSaveInOneLineAndKeepsItsStatus) {
  using End = void (*)(ProgramRun&, const std::string& window);
  const struct {
    const char* how;
    End end;
    int status;
  } exits[] = {
      {"main menu item 6",
       [](ProgramRun& run, const std::string& window) {
         run.focus_window(window);
         ASSERT_TRUE(run.key_seen(window, "Escape")) << "the intro skipped";
         run.key("Up Return");
       },
       1},
      {"window closed", [](ProgramRun& run, const std::string& window) { run.close_window(window); }, 0},
      {"SIGTERM", [](ProgramRun& run, const std::string&) { kill(run.pid(), SIGTERM); }, 0},
  };
  for (const auto& exit : exits) {
    XServer x;
    EngineFolder dir;
    std::filesystem::create_directory(dir.file("settings.cfg"));
    ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"});
    const std::string window = run.wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "") << exit.how;
    exit.end(run, window);
    EXPECT_EQ(run.wait_exit(DEADLINE_MS), exit.status) << exit.how;
    const std::string line = "engine: " + dir.file("settings.cfg") + " not saved: Is a directory\n";
    const std::string errors = run.stderr_text();
    const size_t first = errors.find(line);
    EXPECT_NE(first, std::string::npos) << exit.how << "\n" << errors;
    EXPECT_EQ(errors.find(line, first + 1), std::string::npos) << exit.how << ": said once\n" << errors;
  }
}

// The game started where no display can be had: over SSH without X forwarding, on a text console,
// with DISPLAY naming a server that is not there. One line says so and the game ends with status 1
// at once, where it would otherwise play on, music and all, in a window nobody sees. A player who
// names SDL's driver gets that driver: here its offscreen one, which runs until stopped.
TEST(EngineEntry, WithoutADisplayItSaysSoAndEndsWithStatus1UnlessThePlayerNamesADriver) {
  std::string unused_display;
  for (int n = 900; unused_display.empty(); ++n)
    if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n))) unused_display = ":" + std::to_string(n);
  const struct {
    const char* what;
    std::vector<std::string> env;
    const char* told;  // nullptr: it runs
  } cases[] = {
      {"no display named", {}, "engine: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
      {"an empty DISPLAY", {"DISPLAY="}, "engine: no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set\n"},
      {"DISPLAY naming no server", {"DISPLAY=" + unused_display}, "engine: no display to open the window on: x11 not available\n"},
      {"SDL's offscreen driver named", {"SDL_VIDEODRIVER=offscreen"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFolder dir;
    std::vector<std::string> env = {"SDL_AUDIODRIVER=dummy", "XDG_RUNTIME_DIR=" + dir.path(),
                                    "VYA_TRACE=" + dir.file("trace.txt")};
    // A sanitizer build's options pass through, as they would in any run.
    for (const char* sanitizer : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
      if (const char* options = std::getenv(sanitizer)) env.push_back(std::string(sanitizer) + "=" + options);
    env.insert(env.end(), c.env.begin(), c.env.end());
    RunWithoutX run(dir, env);
    if (c.told != nullptr) {
      EXPECT_EQ(run.wait_exit(DEADLINE_MS), 1);
      EXPECT_EQ(dir.read("stderr.txt"), c.told);
      EXPECT_FALSE(dir.exists("settings.cfg")) << "nothing saved";
    } else {
      ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return dir.exists("trace.txt") && !dir.read("trace.txt").empty(); }))
          << "frames run";
      kill(run.pid(), SIGTERM);
      EXPECT_EQ(run.wait_exit(DEADLINE_MS), 0);
      EXPECT_TRUE(dir.exists("settings.cfg"));
    }
  }
}

// Task bars and docks know the window by the program's name, with the game's icon (the desktop
// entry's StartupWMClass names the same class).
TEST(EngineEntry, TheWindowIsKnownAsVyaWithTheGamesIcon) {
  XServer x;
  EngineFolder dir;
  ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"});
  const std::string window = run.wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "");
  std::string props;
  // The icon comes a moment after the window shows.
  EXPECT_TRUE(wait_until(DEADLINE_MS, [&] {
    props = command_output("DISPLAY=" + x.display() + " xprop -id " + window + " WM_CLASS _NET_WM_ICON");
    return props.find("Icon (64 x 64)") != std::string::npos;
  })) << props.substr(0, 200);
  EXPECT_NE(props.find("WM_CLASS(STRING) = \"VYA\", \"VYA\"\n"), std::string::npos) << props.substr(0, 200);
  run.close_window(window);
  EXPECT_EQ(run.wait_exit(DEADLINE_MS), 0);
}

// One game per folder: a second one there says so and ends before it reads or writes anything, so
// neither writes its table over the other's. The lock goes with the process: after the first is
// killed outright, the next game starts.
TEST(EngineEntry, ASecondGameInTheFolderSaysSoAndEndsAndAKilledOneHoldsNothing) {
  XServer x;
  EngineFolder dir;
  dir.write("settings.cfg", SETTINGS_THAT_PRINT);
  ProgramRun first(x, dir.path(), dir.engine_path(), {"Ace"});
  ASSERT_NE(first.wait_for_window(GAME_TITLE), "");
  ProgramRun second(x, dir.path(), dir.engine_path(), {"Bee"});
  EXPECT_EQ(second.wait_exit(DEADLINE_MS), 1);
  EXPECT_EQ(second.stderr_text(), "engine: the game is already running in " + dir.path() + "\n");
  EXPECT_EQ(second.stdout_text(), "") << "no settings read";
  EXPECT_EQ(lines_of(first.xdotool(std::string("search --onlyvisible --name '") + GAME_TITLE + "'")), 1)
      << "no second window";
  EXPECT_EQ(dir.read("settings.cfg"), SETTINGS_THAT_PRINT);

  kill(first.pid(), SIGKILL);
  EXPECT_NE(first.wait_exit(DEADLINE_MS), 0);
  ProgramRun third(x, dir.path(), dir.engine_path(), {"Cat"});
  const std::string window = third.wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "") << third.stderr_text();
  third.close_window(window);
  EXPECT_EQ(third.wait_exit(DEADLINE_MS), 0);
}

}  // namespace
