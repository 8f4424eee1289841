// The game as a Wayland client of its own (SDL_VIDEODRIVER=wayland) in a nested compositor inside
// the test's X server: its window shows the picture, keys reach it, the menu's last entry saves
// and ends it, and a compositor that goes away ends it saved, as a lost X server does. Under a
// compositor that offers idle inhibition, the window is named VYA and keeps the screen awake in
// flight only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e.h"
#include "trace_follower.h"

// After the test framework, whose names X's macros (None, Bool) would replace.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

constexpr int DEADLINE_MS = 30000;
constexpr int MAIN_MENU = 0, EXIT_ENTRY = 6;
// The menu's stars in the picture (0.7, 0.5, 0.5: renderers round the halves either way).
constexpr ScreenRgb STAR{178, 127, 127};
constexpr int STARS_SEEN = 50;
constexpr const char* TRACE_FILE = "trace.txt";

bool near(const ScreenRgb& a, const ScreenRgb& b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

// Pixels of the X server's whole screen of about one colour.
int pixels_of_colour(const XServer& x, const ScreenRgb& colour) {
  Display* d = XOpenDisplay(x.display().c_str());
  if (d == nullptr) return 0;
  const int w = DisplayWidth(d, DefaultScreen(d)), h = DisplayHeight(d, DefaultScreen(d));
  XImage* image = XGetImage(d, DefaultRootWindow(d), 0, 0, w, h, AllPlanes, ZPixmap);
  int count = 0;
  for (int y = 0; image != nullptr && y < h; ++y)
    for (int col = 0; col < w; ++col) {
      const unsigned long p = XGetPixel(image, col, y);
      count += near(ScreenRgb{static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                              static_cast<int>(p & 0xff)},
                    colour);
    }
  if (image != nullptr) XDestroyImage(image);
  XCloseDisplay(d);
  return count;
}

class Wayland : public ::testing::Test {
 protected:
  XServer x{1280, 1024};
  WaylandCompositor compositor{x};
  EngineFolder dir;
  std::unique_ptr<ProgramRun> run;
  TraceFollower trace{dir.file(TRACE_FILE)};

  // From the start past the intro into the main menu, shown in the compositor's window.
  void start_in_main_menu() {
    ASSERT_TRUE(compositor.running());
    std::map<std::string, std::string> env = compositor.client_environment();
    env["VYA_TRACE"] = dir.file(TRACE_FILE);
    dir.write("settings.cfg", "[sound]\nsfxvol=8\n");
    run = std::make_unique<ProgramRun>(x, dir.path(), dir.engine_path(), std::vector<std::string>{"Ace"}, env);
    ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().frame > 0; })) << run->stderr_text();
    run->key("Escape");
    ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().game_state == MAIN_MENU; }));
    EXPECT_TRUE(wait_until(DEADLINE_MS, [&] { return pixels_of_colour(x, STAR) >= STARS_SEEN; }))
        << "the menu's stars on the screen";
  }

  void expect_saved() {
    const std::string saved = dir.read("settings.cfg");
    EXPECT_NE(saved.find("\nsfxvol=8\n"), std::string::npos) << saved;
    EXPECT_NE(saved.find("\nchecksum="), std::string::npos) << saved;
  }
};

TEST_F(Wayland, TheMenuAnswersKeysAndItsLastEntrySavesAndEnds) {
  start_in_main_menu();
  run->key("Down");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().main_menu_item == 2; }));
  run->key("Up Up Return");
  EXPECT_EQ(run->wait_exit(DEADLINE_MS), 1);
  EXPECT_EQ(trace.latest().main_menu_item, EXIT_ENTRY);
  expect_saved();
}

TEST_F(Wayland, ACompositorThatGoesAwayEndsTheGameSaved) {
  start_in_main_menu();
  compositor.crash();
  EXPECT_EQ(run->wait_exit(DEADLINE_MS), 1);
  expect_saved();
  EXPECT_NE(run->stderr_text().find("engine: the connection to display vya-test was lost\n"), std::string::npos)
      << run->stderr_text();
}

// What the compositor's tree says of the game's window (its one view): the value of field, as
// swaymsg prints it ("true", "\"VYA\""); "" when there is no such window.
std::string game_view(const SwayCompositor& sway, const std::string& field) {
  const std::string tree = sway.tree();
  const std::size_t view = tree.find("\"app_id\": ");
  if (view == std::string::npos) return "";
  const std::size_t key = field == "app_id" ? view : tree.find("\"" + field + "\": ", view);
  if (key == std::string::npos) return "";
  const std::size_t value = tree.find(": ", key) + 2;
  return tree.substr(value, tree.find_first_of(",\n}", value) - value);
}

// The screen is kept awake (the compositor's idle inhibited) in flight only: not in the intro, nor
// the menus, and no longer once the flight is left.
TEST(WaylandIdle, UnderSwayTheWindowIsNamedVyaAndKeepsTheScreenAwakeInFlightOnly) {
  constexpr int FLIGHT = 2;
  constexpr long FRAMES_IN_THE_MENU = 10;
  XServer x;
  SwayCompositor sway(x);
  ASSERT_TRUE(sway.running());
  EngineFolder dir;
  TraceFollower trace(dir.file(TRACE_FILE));
  std::map<std::string, std::string> env = sway.client_environment();
  env["VYA_TRACE"] = dir.file(TRACE_FILE);
  ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"}, env);
  const auto inhibited = [&] { return game_view(sway, "inhibit_idle"); };
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().frame > 0 && !inhibited().empty(); }))
      << run.stderr_text();
  EXPECT_EQ(game_view(sway, "app_id"), "\"VYA\"");
  EXPECT_EQ(inhibited(), "false") << "in the intro";

  run.key("Escape");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().game_state == MAIN_MENU; }));
  const long menu_frame = trace.latest().frame;
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().frame > menu_frame + FRAMES_IN_THE_MENU; }));
  EXPECT_EQ(inhibited(), "false") << "in the main menu";

  run.key("Return Return");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().game_state == FLIGHT; }));
  EXPECT_TRUE(wait_until(DEADLINE_MS, [&] { return inhibited() == "true"; })) << "in flight";

  run.key("Escape y");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().game_state == MAIN_MENU; }));
  EXPECT_TRUE(wait_until(DEADLINE_MS, [&] { return inhibited() == "false"; })) << "back in the menu";
  run.key("Up Return");
  EXPECT_EQ(run.wait_exit(DEADLINE_MS), 1);
}

}  // namespace
