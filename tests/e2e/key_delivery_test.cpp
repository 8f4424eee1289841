#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "e2e.h"
#include "game_memory.h"
#include "state/run.h"
#include "state/world.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int DEADLINE_MS = 10000;
// Screen codes.
constexpr int MAIN_MENU = 0, NAV1 = 2, QUIT_PROMPT = 99, STAGE_SELECT = 101;
constexpr int MENU_ENTRIES = 6;

std::vector<std::string> times(int n, const std::string& key) { return std::vector<std::string>(n, key); }

// The real engine driven the way a quick player types, watched through what it holds.
class KeyDelivery : public ::testing::Test {
 protected:
  XServer x;
  EngineFolder dir;
  std::unique_ptr<ProgramRun> run;
  std::unique_ptr<GameMemory> game;

  // From the start past the intro into the main menu.
  void start() {
    run = std::make_unique<ProgramRun>(x, dir.path(), dir.engine_path(), std::vector<std::string>{"Ace"});
    const std::string window = run->wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "");
    run->focus_window(window);
    game = std::make_unique<GameMemory>(run->pid(), dir.engine_path());
    tap({"Escape"});
    ASSERT_TRUE(reaches([&] { return run_state().game_state == MAIN_MENU; }));
  }

  // Keys pressed 20 ms after one another, each held for about 10 ms; all are sent on return.
  void tap(const std::vector<std::string>& keys) {
    std::string line = "key --delay 20";
    for (const std::string& k : keys) line += " " + k;
    run->xdotool(line);
  }

  // A key held down for a second, with the X server's auto-repeat at a fast rate (200 ms to the
  // first repeat, then 30 a second). The server takes the rate once its test keyboard has been
  // used, so this comes after a first key.
  void hold_with_fast_auto_repeat(const std::string& key) {
    ASSERT_EQ(std::system(("xset -display " + x.display() + " r rate 200 30").c_str()), 0);
    run->key_down(key);
    sleep_ms(1000);
    run->key_up(key);
  }

  // What the game holds for the whole run: its screen and cursors.
  vya::Run run_state() { return game->read<vya::Run>("vya::run"); }

  bool reaches(const std::function<bool()>& condition) { return wait_until(DEADLINE_MS, condition); }

  // Every shot the player fired in this NAV: those that hit, those that left the screen and those
  // still flying. In NAV 1 each shot counts once.
  int shots_fired() {
    const vya::Nav nav = game->read<vya::Nav>("vya::nav");
    const vya::Progress progress = game->read<vya::Progress>("vya::progress");
    int flying = 0;
    for (const Shot& s : nav.player_shots) flying += s.active == 1;
    return progress.shots_hit + progress.shots_missed + flying;
  }

  // The quit prompt holds the flight still: the count is read first, so a prompt seen after it was
  // reached again after the last volley.
  bool prompt_after_shots(int shots) { return shots_fired() == shots && run_state().game_state == QUIT_PROMPT; }
};

// Five taps at a time and the pointer checked after each five: with six entries the pointer
// passes each place once, so it reaches the expected entry only when no tap was lost.
TEST_F(KeyDelivery, ThirtyQuickTapsOfDownEachMoveTheMenuPointer) {
  start();
  int expected = 1;
  for (int taps = 5; taps <= 30; taps += 5) {
    tap(times(5, "Down"));
    expected = (expected - 1 + 5) % MENU_ENTRIES + 1;
    ASSERT_TRUE(reaches([&] { return run_state().main_menu_item == expected; }))
        << "after " << taps << " taps the pointer is on entry " << run_state().main_menu_item << ", not " << expected;
  }
}

// Enter then opens the entry under the pointer: the stage select is entry 2.
TEST_F(KeyDelivery, DownHeldWithFastAutoRepeatMovesThePointerOnce) {
  start();
  hold_with_fast_auto_repeat("Down");
  tap({"Return"});
  ASSERT_TRUE(reaches([&] { return run_state().game_state != MAIN_MENU; }));
  EXPECT_EQ(run_state().game_state, STAGE_SELECT);
  EXPECT_EQ(run_state().main_menu_item, 2);
}

// The Tessaline, whose gun energy lasts for every volley here; a volley is two laser shots.
TEST_F(KeyDelivery, EveryQuickTapOfSpaceFiresOneVolleyAlsoAroundTheQuitPromptAndAHeldSpaceOne) {
  start();
  tap({"Return", "Left", "Return"});
  ASSERT_TRUE(reaches([&] { return run_state().game_state == NAV1 && run_state().screen_loaded == 1; }));
  tap({"Escape"});
  ASSERT_TRUE(reaches([&] { return run_state().game_state == QUIT_PROMPT; }));
  int shots = shots_fired();

  std::vector<std::string> volleys = {"n"};
  for (const std::string& k : times(8, "space")) volleys.push_back(k);
  volleys.push_back("Escape");
  tap(volleys);
  shots += 16;
  ASSERT_TRUE(reaches([&] { return prompt_after_shots(shots); })) << shots_fired() << " shots, not " << shots;

  // N resumes, space fires, Esc asks again, and space in the prompt fires nothing.
  for (int round = 1; round <= 4; ++round) {
    tap({"n", "space", "Escape", "space"});
    shots += 2;
    ASSERT_TRUE(reaches([&] { return prompt_after_shots(shots); }))
        << "round " << round << ": " << shots_fired() << " shots, not " << shots;
  }

  tap({"n"});
  hold_with_fast_auto_repeat("space");
  tap({"Escape"});
  shots += 2;
  ASSERT_TRUE(reaches([&] { return prompt_after_shots(shots); })) << shots_fired() << " shots, not " << shots;
}

}  // namespace
