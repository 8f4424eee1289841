// Smooth motion and classic motion, the player's choice in options.cfg, in the real programs: the
// game starts in the motion the file holds and leaves the choice there for the next run; a
// recorded flight played in its window at the game's pace goes frame for frame as it goes
// headless, in either motion.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e.h"
#include "trace_follower.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int DEADLINE_MS = 30000;
constexpr int PLAYBACK_TIMEOUT_MS = 120000;
constexpr const char* SMOOTH_FILE = "[display]\nmotion=smooth\n";
constexpr const char* CLASSIC_FILE = "[display]\nmotion=classic\n";

std::vector<std::string> lines_of(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The motion a traced frame was presented in, and the line without it.
int motion_of(const std::string& line) { return parse_traced_frame(line).smooth_motion; }
std::string without_motion(const std::string& line) { return line.substr(0, line.rfind(" smooth_motion=")); }

TEST(MotionEndToEnd, TheGameRunsInTheMotionOptionsCfgHoldsAndKeepsItForTheNextRun) {
  const struct {
    const char* what;
    std::optional<std::string> file;
    int smooth;
  } cases[] = {
      {"no options.cfg: smooth", std::nullopt, 1},
      {"smooth", SMOOTH_FILE, 1},
      {"classic", CLASSIC_FILE, 0},
  };
  XServer x;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFolder dir;
    if (c.file) dir.write("options.cfg", *c.file);
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE("start " + std::to_string(start));
      ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"}, {{"VYA_TRACE", dir.file("trace.txt")}});
      const std::string window = run.wait_for_window(GAME_TITLE);
      ASSERT_NE(window, "");
      TraceFollower trace(dir.file("trace.txt"));
      ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().frame >= 10; }));
      EXPECT_EQ(trace.latest().smooth_motion, c.smooth);
      run.close_window(window);
      ASSERT_EQ(run.wait_exit(DEADLINE_MS), 0);
      EXPECT_EQ(run.stderr_text(), "");
      if (c.file) {
        EXPECT_EQ(dir.read("options.cfg"), *c.file);
      } else {
        EXPECT_FALSE(dir.exists("options.cfg"));
      }
    }
  }
}

// A flight with a ram, the ship lost and a restart, at the game's pace in the window in each motion
// and headless: the same frames, each the same, the same ending.
TEST(MotionEndToEnd, ARecordedFlightEndsAlikeInEitherMotionAndHeadless) {
  const std::string flight = std::string(VYA_SOURCE_DIR) + "/tests/replays/lost-and-restarted.vyr";
  const std::string replay = std::string(VYA_DIST_DIR) + "/vya-replay";
  XServer x;
  const struct {
    const char* what;
    std::optional<std::string> file;
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    int smooth;
  } runs[] = {
      {"headless", std::nullopt, {"--headless", flight}, {{"DISPLAY", ""}}, 0},
      {"smooth", SMOOTH_FILE, {flight}, {}, 1},
      {"classic", CLASSIC_FILE, {flight}, {}, 0},
  };
  std::vector<std::string> headless;
  for (const auto& r : runs) {
    SCOPED_TRACE(r.what);
    EngineFolder dir;
    if (r.file) dir.write("options.cfg", *r.file);
    std::map<std::string, std::string> env = r.env;
    env["VYA_TRACE"] = dir.file("trace.txt");
    ProgramRun run(x, dir.path(), replay, r.args, env);
    ASSERT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), 0) << run.stderr_text();
    EXPECT_EQ(run.stderr_text(), "");
    std::vector<std::string> lines = lines_of(dir.file("trace.txt"));
    ASSERT_EQ(lines.size(), 213u) << "the recorded frames";
    for (std::string& line : lines) {
      ASSERT_EQ(motion_of(line), r.smooth) << line;
      line = without_motion(line);
    }
    if (headless.empty()) {
      headless = lines;
    } else {
      EXPECT_TRUE(lines == headless) << "frame for frame as headless";
    }
  }
}

}  // namespace
