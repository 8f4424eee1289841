// Smooth motion and classic motion, the player's choice in options.cfg, in the real programs: the
// game starts in the motion the file holds, the player chooses it in the controls screen and the
// next run keeps it; a recorded flight played in its window at the game's pace goes frame for
// frame as it goes headless, in either motion.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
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

bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The game started with options.cfg as given, until it has shown some frames, then closed.
class MotionRun {
 public:
  MotionRun(const XServer& x, EngineFolder& dir)
      : run_(x, dir.path(), dir.engine_path(), {"Ace"}, {{"VYA_TRACE", dir.file("trace.txt")}}),
        trace_(dir.file("trace.txt")) {
    window_ = run_.wait_for_window(GAME_TITLE);
    if (!window_.empty()) run_.focus_window(window_);
  }
  bool started() { return !window_.empty() && wait_until(DEADLINE_MS, [&] { return trace_.latest().frame >= 10; }); }
  const TracedFrame& latest() { return trace_.latest(); }
  bool keys(const std::vector<const char*>& names) {
    for (const char* name : names)
      if (!run_.key_seen(window_, name)) return false;
    return true;
  }
  bool wait_for(const std::function<bool(const TracedFrame&)>& seen) {
    return wait_until(DEADLINE_MS, [&] { return seen(trace_.latest()); });
  }
  int close() {
    run_.close_window(window_);
    return run_.wait_exit(DEADLINE_MS);
  }
  std::string errors() const { return run_.stderr_text(); }

 private:
  ProgramRun run_;
  TraceFollower trace_;
  std::string window_;
};

// Smooth without a file or a line for it; the motion the file holds written back at the end.
TEST(MotionEndToEnd, TheGameRunsInTheMotionOptionsCfgHoldsAndWritesItBack) {
  const struct {
    const char* what;
    std::optional<std::string> file;
    int smooth;
    const char* written;
  } cases[] = {
      {"no options.cfg", std::nullopt, 1, SMOOTH_FILE},
      {"no [display]", "[assists]\nhold_to_fire=off\n", 1, SMOOTH_FILE},
      {"smooth", SMOOTH_FILE, 1, SMOOTH_FILE},
      {"classic", CLASSIC_FILE, 0, CLASSIC_FILE},
  };
  XServer x;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EngineFolder dir;
    if (c.file) dir.write("options.cfg", *c.file);
    MotionRun game(x, dir);
    ASSERT_TRUE(game.started());
    EXPECT_EQ(game.latest().smooth_motion, c.smooth);
    ASSERT_EQ(game.close(), 0);
    EXPECT_EQ(game.errors(), "");
    const std::string written = dir.read("options.cfg");
    EXPECT_TRUE(ends_with(written, std::string("\n") + c.written)) << written;
  }
}

// From the main menu to the settings' controls entry, up from the first row round to the motion's,
// one choice: classic from the next picture on, written as the screen is left, and the next run
// starts in it.
TEST(MotionEndToEnd, ClassicMotionChosenInTheControlsScreenStaysForTheNextRun) {
  constexpr int MAIN_MENU = 0, SETTINGS = 100, CONTROLS = 104, SMOOTH_MOTION_ROW = 16;
  XServer x;
  EngineFolder dir;
  {
    MotionRun game(x, dir);
    ASSERT_TRUE(game.started());
    ASSERT_EQ(game.latest().smooth_motion, 1);
    ASSERT_TRUE(game.keys({"Escape"}));
    ASSERT_TRUE(game.wait_for([](const TracedFrame& f) { return f.game_state == MAIN_MENU; }));
    ASSERT_TRUE(game.keys({"Down", "Down", "Return"}));
    ASSERT_TRUE(game.wait_for([](const TracedFrame& f) { return f.game_state == SETTINGS; }));
    ASSERT_TRUE(game.keys({"Down", "Down", "Down", "Down", "Down", "Return"}));
    ASSERT_TRUE(game.wait_for([](const TracedFrame& f) { return f.game_state == CONTROLS; }));
    ASSERT_TRUE(game.keys({"Up", "Up"}));
    ASSERT_TRUE(game.wait_for([](const TracedFrame& f) { return f.controls_row == SMOOTH_MOTION_ROW; }));
    ASSERT_TRUE(game.keys({"Return"}));
    EXPECT_TRUE(game.wait_for([](const TracedFrame& f) { return f.smooth_motion == 0; }));
    ASSERT_TRUE(game.keys({"Escape"}));
    ASSERT_TRUE(game.wait_for([](const TracedFrame& f) { return f.game_state == SETTINGS; }));
    EXPECT_TRUE(ends_with(dir.read("options.cfg"), std::string("\n") + CLASSIC_FILE)) << dir.read("options.cfg");
    ASSERT_EQ(game.close(), 0);
  }
  MotionRun again(x, dir);
  ASSERT_TRUE(again.started());
  EXPECT_EQ(again.latest().smooth_motion, 0);
  ASSERT_EQ(again.close(), 0);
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
