// A flight's start checked whole. A recorded flight is flown first, as far as each case needs (the
// ship lost in NAV 1, the raider reached and turned in NAV 2, the stage won); then the next flight
// starts the way the game starts one, from the menu or by the restart, in the same run. Its start
// must be the fresh run's own, every value of the game, the stars and the random generator
// included: a value that the start of a flight forgets carries the last flight into this one,
// whose recording would then play back otherwise.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>

#include "persist/replay_file.h"
#include "shell/controls.h"
#include "shell/flight_playback.h"
#include "shell/flight_watch.h"
#include "shell/tick.h"
#include "state/run.h"
#include "state/snapshot.h"
#include "state/world.h"
#include "temp_dir.h"

using vya::nav;
using vya::run;

namespace {

// Every flight here starts from this seed, the recorded flights' own.
constexpr const char* SEED = "7";

// The state as the last flight started, told by the flight watch.
std::unique_ptr<StateSnapshot> started;
void note_start(unsigned, bool) { started = std::make_unique<StateSnapshot>(take_state_snapshot()); }
const FlightWatch WATCHING_STARTS = [] {
  FlightWatch watch = flight_watch.standard();
  watch.flight_started = note_start;
  return watch;
}();

void press(Key key) {
  control_key(key, true);
  control_key(key, false);
  run_headless_frame();
}

std::string differing_parts(const StateSnapshot& a, const StateSnapshot& b) {
  std::string parts;
  const auto note = [&](const char* part, bool same) {
    if (!same) parts += std::string(parts.empty() ? "" : ", ") + part;
  };
  note("run", a.run == b.run);
  note("flight", a.flight == b.flight);
  note("stage", a.stage == b.stage);
  note("nav", a.nav == b.nav);
  note("progress", a.progress == b.progress);
  note("ship", a.ship == b.ship);
  note("random generator", a.random_state == b.random_state);
  note("stars", std::equal(std::begin(a.stars), std::end(a.stars), std::begin(b.stars)));
  return parts;
}

enum class NextStart {
  FROM_THE_MENU,   // Enter on the main menu's first item (the first flight over, or quit)
  BY_THE_RESTART,  // Enter while the lost ship's banner runs
};

struct FirstFlight {
  const char* replay;
  int ship;                    // the one the recording flies
  bool (*far_enough)();        // the recording is left here; null: played to its end
  void (*then)();              // what the player does before the next flight starts
  NextStart next;
  const char* name;
  const char* what;
};

void PrintTo(const FirstFlight& first, std::ostream* out) { *out << first.what; }

bool ship_lost() { return vya::flight.game_over == 1; }
bool shield_flashing_in_nav2() { return run.game_state == STATE_NAV2 && run.shield_flash_side != SIDE_NONE; }
bool raider_turned() { return run.game_state == STATE_NAV2 && nav.gharn_active == 1 && run.gharn_heading_left == 1; }
void nothing() {}
void quit() {
  press(Key::ESC);
  press(Key::Y);
}

const FirstFlight FIRST_FLIGHTS[] = {
    {"lost-in-nav1", SHIP_SARUNE, ship_lost, nothing, NextStart::BY_THE_RESTART, "LostInNav1ThenRestart",
     "the ship lost in NAV 1, the next flight by the restart"},
    {"nav2-won", SHIP_MORRASK, raider_turned, quit, NextStart::FROM_THE_MENU, "QuitInNav2ThenMenu",
     "quit in NAV 2 with the raider turned, the next flight from the menu"},
    {"lost-in-nav2", SHIP_MORRASK, shield_flashing_in_nav2, quit, NextStart::FROM_THE_MENU,
     "QuitWithTheShieldFlashingThenMenu", "quit in NAV 2 just after a hit, the next flight from the menu"},
    {"lost-in-nav2", SHIP_MORRASK, ship_lost, nothing, NextStart::BY_THE_RESTART, "LostInNav2ThenRestart",
     "the ship lost in NAV 2, the next flight by the restart"},
    {"nav2-won", SHIP_MORRASK, nullptr, nothing, NextStart::FROM_THE_MENU, "StageWonThenMenu",
     "the stage won, the next flight from the menu"},
};

class FlightStart : public ::testing::TestWithParam<FirstFlight> {
 protected:
  TempDir dir;
  ScopedChdir in_dir{dir.path()};

  void SetUp() override {
    setenv("VYA_SEED", SEED, 1);
    reset_game_state();
    reset_controls();
    flight_watch.use(&WATCHING_STARTS);
    started.reset();
  }
  void TearDown() override {
    flight_watch.use(nullptr);
    flight_end_hook.use(nullptr);
    unsetenv("VYA_SEED");
  }

  // The game as it starts, in the main menu; Enter on Start Game begins a flight.
  static StateSnapshot fresh_start(int ship) {
    start_game();
    run.game_state = STATE_MAIN_MENU;
    run.selected_ship = ship;
    press(Key::ENTER);
    EXPECT_TRUE(started) << "no flight started from the menu";
    return started ? *started : StateSnapshot{};
  }
};

TEST_P(FlightStart, TheNextFlightStartsAsTheRunsFirstDid) {
  const FirstFlight& first = GetParam();
  SCOPED_TRACE(first.what);
  const StateSnapshot fresh = fresh_start(first.ship);

  Replay replay;
  ASSERT_EQ(read_replay(std::string(VYA_SOURCE_DIR) + "/tests/replays/" + first.replay + ".vyr", replay).outcome,
            ReplayRead::READ);
  start_playback(replay, nullptr);
  while (!playback_end().ended && !(first.far_enough && first.far_enough())) run_headless_frame();
  if (first.far_enough) {
    ASSERT_FALSE(playback_end().ended) << "the recording ended before it was far enough";
    end_playback();
  }
  EXPECT_EQ(playback_end().status, PLAYBACK_SAME_ENDING) << playback_end().difference;
  ASSERT_EQ(run.selected_ship, first.ship);
  flight_watch.use(&WATCHING_STARTS);
  flight_end_hook.use(nullptr);
  first.then();

  started.reset();
  press(Key::ENTER);
  ASSERT_TRUE(started) << "no flight started";
  StateSnapshot next = *started;
  // The restart goes straight into NAV 1; the menu's way passes the ship selection.
  EXPECT_EQ(next.run.game_state, first.next == NextStart::BY_THE_RESTART ? STATE_NAV1 : STATE_SHIP_SELECT);
  next.run.game_state = fresh.run.game_state;
  EXPECT_TRUE(next == fresh) << "differs from the fresh run's start: " << differing_parts(next, fresh);
}

INSTANTIATE_TEST_SUITE_P(FirstFlights, FlightStart, ::testing::ValuesIn(FIRST_FLIGHTS),
                         [](const ::testing::TestParamInfo<FirstFlight>& info) { return info.param.name; });

}  // namespace
