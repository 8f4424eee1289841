#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e.h"
#include "trace_follower.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int DEADLINE_MS = 10000;
// Screen codes.
constexpr int MAIN_MENU = 0, NAV1 = 2, QUIT_PROMPT = 99, STAGE_SELECT = 101;
constexpr int MENU_ENTRIES = 6;
constexpr long HELD_FRAMES = 25;
constexpr const char* TRACE_FILE = "trace.txt";

std::vector<std::string> times(int n, const std::string& key) { return std::vector<std::string>(n, key); }

// The real engine driven the way a quick player types, watched through its frame trace.
class KeyDelivery : public ::testing::Test {
 protected:
  XServer x;
  EngineFolder dir;
  std::unique_ptr<ProgramRun> run;
  TraceFollower trace{dir.file(TRACE_FILE)};

  // From the start past the intro into the main menu.
  void start() {
    run = std::make_unique<ProgramRun>(x, dir.path(), dir.engine_path(), std::vector<std::string>{"Ace"},
                                       std::map<std::string, std::string>{{"VYA_TRACE", dir.file(TRACE_FILE)}});
    const std::string window = run->wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "");
    run->focus_window(window);
    tap({"Escape"});
    ASSERT_TRUE(reaches([&] { return game().game_state == MAIN_MENU; }));
  }

  // Keys pressed 20 ms after one another, each held for about 10 ms; all are sent on return.
  void tap(const std::vector<std::string>& keys) {
    std::string line = "key --delay 20";
    for (const std::string& k : keys) line += " " + k;
    run->xdotool(line);
  }

  // A key held down for 25 frames (a second of play), with the X server's auto-repeat at a fast
  // rate (200 ms to the first repeat, then 30 a second). The server takes the rate once its test
  // keyboard has been used, so this comes after a first key.
  void hold_with_fast_auto_repeat(const std::string& key) {
    ASSERT_EQ(std::system(("xset -display " + x.display() + " r rate 200 30").c_str()), 0);
    const long pressed_at = game().frame;
    run->key_down(key);
    const bool held = reaches([&] { return game().frame >= pressed_at + HELD_FRAMES; });
    run->key_up(key);
    ASSERT_TRUE(held);
  }

  // The game as its last frame left it.
  const TracedFrame& game() { return trace.latest(); }

  bool reaches(const std::function<bool()>& condition) { return wait_until(DEADLINE_MS, condition); }

  // The quit prompt holds the flight still, and both values come from one frame, so the prompt
  // was reached again after the last volley. In NAV 1 each shot counts once.
  bool prompt_after_shots(int shots) {
    const TracedFrame& frame = game();
    return frame.shots_fired == shots && frame.game_state == QUIT_PROMPT;
  }
};

// Five taps at a time and the pointer checked after each five: with six entries the pointer
// passes each place once, so it reaches the expected entry only when no tap was lost.
TEST_F(KeyDelivery, ThirtyQuickTapsOfDownEachMoveTheMenuPointer) {
  start();
  int expected = 1;
  for (int taps = 5; taps <= 30; taps += 5) {
    tap(times(5, "Down"));
    expected = (expected - 1 + 5) % MENU_ENTRIES + 1;
    ASSERT_TRUE(reaches([&] { return game().main_menu_item == expected; }))
        << "after " << taps << " taps the pointer is on entry " << game().main_menu_item << ", not " << expected;
  }
}

// Enter then opens the entry under the pointer: the stage select is entry 2.
TEST_F(KeyDelivery, DownHeldWithFastAutoRepeatMovesThePointerOnce) {
  start();
  hold_with_fast_auto_repeat("Down");
  tap({"Return"});
  ASSERT_TRUE(reaches([&] { return game().game_state != MAIN_MENU; }));
  EXPECT_EQ(game().game_state, STAGE_SELECT);
  EXPECT_EQ(game().main_menu_item, 2);
}

// The Tessaline, whose gun energy lasts for every volley here; a volley is two laser shots.
TEST_F(KeyDelivery, EveryQuickTapOfSpaceFiresOneVolleyAlsoAroundTheQuitPromptAndAHeldSpaceOne) {
  start();
  tap({"Return", "Left", "Return"});
  ASSERT_TRUE(reaches([&] {
    const TracedFrame& frame = game();
    return frame.game_state == NAV1 && frame.screen_loaded == 1;
  }));
  tap({"Escape"});
  ASSERT_TRUE(reaches([&] { return game().game_state == QUIT_PROMPT; }));
  int shots = game().shots_fired;

  std::vector<std::string> volleys = {"n"};
  for (const std::string& k : times(8, "space")) volleys.push_back(k);
  volleys.push_back("Escape");
  tap(volleys);
  shots += 16;
  ASSERT_TRUE(reaches([&] { return prompt_after_shots(shots); })) << game().shots_fired << " shots, not " << shots;

  // N resumes, space fires, Esc asks again, and space in the prompt fires nothing.
  for (int round = 1; round <= 4; ++round) {
    tap({"n", "space", "Escape", "space"});
    shots += 2;
    ASSERT_TRUE(reaches([&] { return prompt_after_shots(shots); }))
        << "round " << round << ": " << game().shots_fired << " shots, not " << shots;
  }

  tap({"n"});
  hold_with_fast_auto_repeat("space");
  tap({"Escape"});
  shots += 2;
  ASSERT_TRUE(reaches([&] { return prompt_after_shots(shots); })) << game().shots_fired << " shots, not " << shots;
}

}  // namespace
