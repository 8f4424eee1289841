#include <gtest/gtest.h>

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

// Closing the window and the stop signals (Ctrl+C, a logout, a shutdown) end the game the same
// way: settings saved, status 0.
TEST(EngineEntry, ClosingTheWindowOrAStopSignalSavesTheSettingsAndEndsWithStatus0) {
  for (int stop : {0, SIGINT, SIGTERM, SIGHUP}) {
    const std::string how = stop == 0 ? "window closed" : "signal " + std::to_string(stop);
    XServer x;
    EngineFolder dir;
    dir.write("settings.cfg", "[sound]\nsfxvol=8\n");
    ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"});
    const std::string window = run.wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "") << how;
    if (stop == 0) {
      run.close_window(window);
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

}  // namespace
