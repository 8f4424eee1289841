// The screen stays awake while a flight runs, with no key pressed (a pad player's flight), and may
// sleep again in the menus: the X server's own screen saver, set to start after two idle seconds,
// watched through its MIT-SCREEN-SAVER extension.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "e2e.h"
#include "trace_follower.h"

// After the test framework, whose names X's macros (None, Bool) would replace.
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int DEADLINE_MS = 30000;
constexpr int MAIN_MENU = 0, NAV1 = 2;
constexpr const char* TRACE_FILE = "trace.txt";
// Five seconds of flight at 25 frames a second, well past the saver's two idle seconds.
constexpr long FLIGHT_FRAMES_WITHOUT_KEYS = 125;

// Whether the X server's screen saver is on now.
bool saver_on(const XServer& x) {
  Display* d = XOpenDisplay(x.display().c_str());
  if (d == nullptr) return false;
  XScreenSaverInfo* info = XScreenSaverAllocInfo();
  const bool on = info != nullptr && XScreenSaverQueryInfo(d, DefaultRootWindow(d), info) != 0 &&
                  info->state == ScreenSaverOn;
  if (info != nullptr) XFree(info);
  XCloseDisplay(d);
  return on;
}

TEST(ScreenSaver, StaysOffThroughAFlightWithoutKeysAndSwitchesOnInTheMenu) {
  XServer x;
  EngineFolder dir;
  ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"}, {{"VYA_TRACE", dir.file(TRACE_FILE)}});
  TraceFollower trace(dir.file(TRACE_FILE));
  const std::string window = run.wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "");
  run.focus_window(window);
  ASSERT_EQ(std::system(("xset -display " + x.display() + " s 2 0").c_str()), 0);
  run.key("Escape");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().game_state == MAIN_MENU; }));
  run.key("Return");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().game_state != MAIN_MENU; }));
  run.key("Return");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().game_state == NAV1; }));

  const long flight_start = trace.latest().frame;
  bool saver_seen = false;
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] {
    saver_seen = saver_seen || saver_on(x);
    return trace.latest().frame >= flight_start + FLIGHT_FRAMES_WITHOUT_KEYS;
  }));
  EXPECT_FALSE(saver_seen) << "the screen saver came on in flight";
  EXPECT_EQ(trace.latest().game_state, NAV1);

  run.key("Escape y");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return trace.latest().game_state == MAIN_MENU; }));
  EXPECT_TRUE(wait_until(DEADLINE_MS, [&] { return saver_on(x); })) << "the menu lets the screen sleep";
  run.close_window(window);
  EXPECT_EQ(run.wait_exit(DEADLINE_MS), 0);
}

}  // namespace
