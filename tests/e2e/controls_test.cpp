// The controls a player chooses, in the real engine driven by key presses and watched through its
// frame trace: fire rebound in the controls screen fires in flight with its new key and no longer
// with space, options.cfg keeps it (and left out what it could not read), and the flight, recorded
// as commands, plays back the same without those bindings; hold to fire and a slower game speed
// fly and are recorded with the flight.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "e2e.h"
#include "trace_follower.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr const char* TRACE_FILE = "trace.txt";
constexpr int WAIT_MS = 20000;
constexpr int PLAYBACK_TIMEOUT_MS = 120000;
constexpr int MAIN_MENU = 0, SHIP_SELECT = 1, NAV1 = 2, SETTINGS = 100, CONTROLS = 104;
constexpr int FIRE_ROW = 5;
// The HUD stands in place, the ship flies.
constexpr int NAV_FRAMES_BEFORE_FIRING = 30;

std::string replay_program() { return std::string(VYA_DIST_DIR) + "/vya-replay"; }

class ControlsEndToEnd : public ::testing::Test {
 protected:
  XServer x;
  EngineFolder dir;
  std::unique_ptr<ProgramRun> run;
  std::unique_ptr<TraceFollower> trace;
  std::string window;

  void start() {
    run = std::make_unique<ProgramRun>(x, dir.path(), dir.engine_path(), std::vector<std::string>{"Ace"},
                                       std::map<std::string, std::string>{{"VYA_TRACE", dir.file(TRACE_FILE)}});
    trace = std::make_unique<TraceFollower>(dir.file(TRACE_FILE));
    window = run->wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "");
    run->focus_window(window);
  }
  void keys(const std::vector<const char*>& names) {
    for (const char* name : names) ASSERT_TRUE(run->key_seen(window, name)) << name;
  }
  bool state_is(int state) {
    return wait_until(WAIT_MS, [&] { return trace->latest().game_state == state; });
  }
  // From the intro through the main menu's first entry and the ship selection into NAV 1, flown
  // until its HUD stands in place.
  void take_off() {
    ASSERT_TRUE(state_is(MAIN_MENU));
    keys({"Return"});
    ASSERT_TRUE(state_is(SHIP_SELECT));
    keys({"Return"});
    ASSERT_TRUE(state_is(NAV1));
    ASSERT_TRUE(wait_until(WAIT_MS, [&] { return trace->latest().nav_frame >= NAV_FRAMES_BEFORE_FIRING; }));
  }
  int shots() { return trace->latest().shots_fired; }
  // Quits through the question, closes the game, and plays its recording back (a playback reads no
  // bindings or assists of the player's): the status.
  int quit_and_play_back() {
    keys({"Escape", "y"});
    EXPECT_TRUE(state_is(MAIN_MENU));
    EXPECT_TRUE(wait_until(WAIT_MS, [&] { return dir.exists("replays/last.vyr"); }));
    run->close_window(window);
    EXPECT_EQ(run->wait_exit(WAIT_MS), 0);
    ProgramRun playback(x, dir.path(), replay_program(), {"--unpaced", dir.file("replays/last.vyr")});
    const int status = playback.wait_exit(PLAYBACK_TIMEOUT_MS);
    EXPECT_EQ(playback.stderr_text(), "");
    return status;
  }
};

TEST_F(ControlsEndToEnd, FireReboundInTheControlsScreenFiresWithItsKeyAndNotWithSpace) {
  dir.write("options.cfg", "[controls]\nswitch_guns=h\nfire_pad=wheel\n");
  start();
  ASSERT_TRUE(wait_until(WAIT_MS, [&] { return !run->stderr_text().empty(); }));
  EXPECT_EQ(run->stderr_text(), "engine: " + dir.file("options.cfg") + " line 3 left out (not understood): fire_pad=wheel\n");

  keys({"Escape"});
  ASSERT_TRUE(state_is(MAIN_MENU));
  keys({"Down", "Down", "Return"});
  ASSERT_TRUE(state_is(SETTINGS));
  keys({"Down", "Down", "Down", "Down", "Down"});
  ASSERT_TRUE(wait_until(WAIT_MS, [&] { return trace->latest().settings_item == 6; }));
  keys({"Return"});
  ASSERT_TRUE(state_is(CONTROLS));
  keys({"Down", "Down", "Down", "Down", "Return"});
  ASSERT_TRUE(wait_until(WAIT_MS, [&] {
    const TracedFrame& seen = trace->latest();
    return seen.controls_row == FIRE_ROW && seen.binding_wait == 1;
  }));
  keys({"x"});
  ASSERT_TRUE(wait_until(WAIT_MS, [&] { return trace->latest().binding_wait == 0; }));
  keys({"Escape"});
  ASSERT_TRUE(state_is(SETTINGS));
  const std::string options = dir.read("options.cfg");
  EXPECT_NE(options.find("\nfire=x\nfire_pad=south\n"), std::string::npos) << options;
  EXPECT_NE(options.find("\nswitch_guns=h\n"), std::string::npos) << options;
  EXPECT_EQ(options.find("wheel"), std::string::npos) << options;

  keys({"Escape", "Up", "Up"});
  take_off();
  keys({"space"});
  ASSERT_TRUE(wait_for_frames(x, window, 5));
  EXPECT_EQ(shots(), 0) << "space no longer fires";
  keys({"x"});
  EXPECT_TRUE(wait_until(WAIT_MS, [&] { return shots() == 2; })) << "x fires one volley";
  EXPECT_EQ(quit_and_play_back(), 0);
}

// One press held fires volley after volley; the flight is recorded with its assists and plays back
// with them.
TEST_F(ControlsEndToEnd, HoldToFireAtHalfSpeedFiresWhileHeldAndIsRecordedWithTheFlight) {
  dir.write("options.cfg", "[assists]\nhold_to_fire=on\ngame_speed=50\n");
  start();
  keys({"Escape"});
  take_off();
  run->key_down("space");
  EXPECT_TRUE(wait_until(WAIT_MS, [&] { return shots() >= 8; })) << "four volleys or more from one press";
  run->key_up("space");
  const std::string text = [&] {
    EXPECT_EQ(quit_and_play_back(), 0);
    return dir.read("replays/last.vyr");
  }();
  EXPECT_NE(text.find("\nhold_to_fire 1\ngame_speed 50\n"), std::string::npos) << text;
}

}  // namespace
