// A long seeded flight through both NAVs with random key presses, driven through the real keyboard
// callbacks and the real frame. Built with the sanitizers it also shows that nothing overruns.

#include <GL/gl.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <random>
#include <vector>

#include "craft/gharn.h"
#include "craft/player_ship.h"
#include "gl_fixture.h"
#include "shell/controls.h"
#include "shell/frame_loop.h"
#include "state/run.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::stage;

namespace {

constexpr int SOAK_FRAMES = 20000;
// Heap the software renderer and the sound ring may hold more at one NAV start than at another.
constexpr size_t HEAP_SLACK = 1 << 20;

void tap(Key key) {
  control_key(key, true);
  control_key(key, false);
}

// A pilot that mashes the flight keys. To reach NAV 2 and its end often, it sometimes shortens the
// NAV 1 clock or finishes a raider, as a lucky run would.
class Pilot {
 public:
  explicit Pilot(unsigned seed) : rng_(seed) {}

  void act() {
    if (run.game_state == STATE_QUIT_PROMPT) {
      tap(chance(0.85) ? Key::N : Key::Y);
    } else if (in_flight(run.game_state)) {
      press_flight_keys();
      shorten_the_nav();
    } else {
      start_flight();
    }
  }

 private:
  bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng_) < p; }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  void press_flight_keys() {
    static const Key keys[] = {Key::SPACE, Key::SPACE, Key::SPACE, Key::F, Key::G, Key::M, Key::F, Key::G, Key::ENTER};
    static const Key arrows[] = {Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN};
    static const Key function_keys[] = {Key::F5, Key::F6, Key::F7, Key::F8};
    if (chance(0.3)) tap(keys[pick(std::size(keys))]);
    if (chance(0.15)) control_key(arrows[pick(4)], true);
    if (chance(0.15)) control_key(arrows[pick(4)], false);
    if (chance(0.002)) tap(function_keys[pick(4)]);
    if (chance(0.004)) tap(Key::ESC);
  }

  void shorten_the_nav() {
    if (run.game_state == STATE_NAV1 && stage.nav_frame > 0 && stage.nav_frame < 1400 && chance(0.002)) {
      stage.nav_frame = 1400;
    }
    if (run.game_state == STATE_NAV2 && nav.gharn_active == 1 && nav.gharn_y < 1.0 && chance(0.05)) {
      nav.gharn_hull = 0;
    }
  }

  // The ship selection's way into a flight.
  void start_flight() {
    run.selected_ship = pick(3);
    run.game_state = STATE_NAV1;
    run.screen_loaded = 0;
  }

  std::mt19937 rng_;
};

size_t heap_in_use() { return mallinfo2().uordblks; }

bool finite_shot(const Shot& s) {
  return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.dx) && std::isfinite(s.dy);
}

void expect_world_sane() {
  ASSERT_TRUE(in_flight(run.game_state) || run.game_state == STATE_QUIT_PROMPT || run.game_state == STATE_MAIN_MENU)
      << run.game_state;
  ASSERT_GE(stage.nav_frame, -1);
  ASSERT_LE(stage.nav_frame, 1500);
  ASSERT_GE(nav.enemies_left, -1);
  ASSERT_LE(nav.enemies_left, 10);
  ASSERT_GE(progress.bonus_countdown, 0);
  ASSERT_EQ(progress.bonus_countdown % 20, 0);
  ASSERT_GE(flight.score, 0);
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) ASSERT_TRUE(finite_shot(nav.player_shots[i]));
  for (int i = 0; i < MAX_ENEMY_SHOTS; i++) ASSERT_TRUE(finite_shot(nav.enemy_shots[i]));
  for (int i = 0; i < MAX_ENEMY_COUNT; i++) ASSERT_TRUE(std::isfinite(nav.enemies[i].y));
}

class FlightSoak : public GlTest {};

TEST_F(FlightSoak, ThousandsOfRandomFramesThroughBothNavsStayInBoundsWithFlatMemory) {
  // A restart seeds its flight from the clock unless a seed is named: named, the soak flies the
  // same flights whenever it runs.
  ASSERT_EQ(setenv("VYA_SEED", "12", 1), 0);
  Pilot pilot(20240611);
  run.game_state = STATE_MAIN_MENU;
  const SpaceObject* rock_storage = nav.enemies;
  const Shot* shot_storage = nav.player_shots;
  int nav1_entries = 0, nav2_entries = 0, stages_won = 0;
  std::vector<size_t> heap_at_nav_start;

  for (int frame = 0; frame < SOAK_FRAMES; frame++) {
    pilot.act();
    const bool nav_start = run.screen_loaded == 0 && in_flight(run.game_state);
    if (nav_start && run.game_state == STATE_NAV1) nav1_entries++;
    if (nav_start && run.game_state == STATE_NAV2) nav2_entries++;
    if (nav_start) heap_at_nav_start.push_back(heap_in_use());
    const int state = run.game_state;
    display_frame();
    if (state == STATE_NAV2 && nav.enemies_left == -1 && run.banner_countdown == 200) stages_won++;
    expect_world_sane();
    if (HasFatalFailure()) FAIL() << "at frame " << frame;
    // Every NAV set-up reuses the same storage.
    ASSERT_EQ(nav.enemies, rock_storage);
    ASSERT_EQ(nav.player_shots, shot_storage);
  }
  RecordProperty("nav1_entries", nav1_entries);
  RecordProperty("nav2_entries", nav2_entries);
  RecordProperty("stages_won", stages_won);
  EXPECT_GE(nav1_entries, 10);
  EXPECT_GE(nav2_entries, 3);
  EXPECT_GE(stages_won, 1);

  // The heap at the later NAV starts stays within what the earlier ones needed (the first start
  // is left out: the renderer and the sound ring are still filling then).
  ASSERT_GE(heap_at_nav_start.size(), 7u);
  const size_t half = heap_at_nav_start.size() / 2;
  const size_t early = *std::max_element(heap_at_nav_start.begin() + 1,
                                         heap_at_nav_start.begin() + half);
  const size_t late = *std::max_element(heap_at_nav_start.begin() + half, heap_at_nav_start.end());
  EXPECT_LT(late, early + HEAP_SLACK) << "early " << early << ", late " << late;
}

}  // namespace
