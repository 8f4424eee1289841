// sources: engine/state/*.cpp engine/craft/*.cpp engine/flight/*.cpp engine/screens/*.cpp
// sources: engine/media/*.cpp engine/persist/*.cpp engine/platform/*.cpp common/*.cpp
// sources: engine/shell/tick.cpp engine/shell/screen_table.cpp engine/shell/keys.cpp
// sources: engine/shell/flight_keys.cpp engine/shell/flight_start.cpp engine/shell/flight_recorder.cpp
// sources: engine/shell/frame_trace.cpp engine/shell/game_exit.cpp engine/shell/pad_input.cpp
// sources: engine/shell/flight_watch.cpp engine/shell/flight_playback.cpp
// sources: @generated/bitmap_font_tables.cpp @generated/idle-inhibit-unstable-v1-protocol.o
// sources: engine/shell/controls.cpp engine/shell/controls_menu.cpp engine/shell/tick_command.cpp
// sources: engine/shell/player_options.cpp engine/shell/game_window.cpp engine/shell/display.cpp
// sources: engine/shell/frame_loop.cpp engine/shell/presentation.cpp
// Random moves flown through both NAVs headless, the game's rules checked after every tick. The
// input is a seed, a choice, and steps of (frames to wait, action, down or up); the actions come in
// the order of the keys the first replays named, so the seeds press what they always pressed, and
// the game takes each move as it takes a recorded flight's. A flight starts at the ship selection, entered from the
// main menu and started afresh from the seed (and with the assists the choice names) as the game
// starts one, and ends when the game is back at the main menu or the steps and a tail of frames
// have run. Nothing follows the flights (no recorder), so nothing is written. The choice can also
// start NAV 1 at its winning frame, so that the NAV-complete banner hands over to NAV 2 by the
// game's own rules.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "craft/guns.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "persist/replay_file.h"
#include "shell/flight_start.h"
#include "shell/keys.h"
#include "shell/tick.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::ship;
using vya::stage;

namespace {

// Frames after the last step, enough for the game-over countdown (150) or a NAV-complete banner
// (200) to end the flight.
constexpr int TAIL_FRAMES = 250;
constexpr int MAX_FRAMES = 6000;

// The ranges the rules allow, in screen units (pixel sizes over 800 and 600).
// Rocks start at x 0.1..0.8 and return at a random fraction less 0.16; they only fall.
constexpr double ROCK_X_MIN = -0.16, ROCK_X_MAX = 0.84;
// The highest start is NAV 1's last rock at 7.0; one that falls below -0.2 returns or retires in
// the same move.
constexpr double ROCK_Y_MIN = -0.2, ROCK_Y_MAX = 7.0;
// Returning speeds are a fraction over 21 (the second draw may be anything in 0..1/21), NAV 2's 0.05.
constexpr double ROCK_SPEED_MAX = 0.05;
constexpr double ROCK_W_MAX = 256.0 / 800, ROCK_H_MAX = 128.0 / 600;
constexpr double SHIP_W = 48.0 / 800, SHIP_H = 48.0 / 600;
// A ram knocks the ship 0.05 away from the rock, and only while they overlap: sideways it ends at
// most one knock beyond the rocks' extent; steering keeps it in 0..0.78 otherwise.
constexpr double KNOCK = 0.05;
constexpr double SHIP_X_MIN = ROCK_X_MIN - SHIP_W - KNOCK, SHIP_X_MAX = ROCK_X_MAX + ROCK_W_MAX + KNOCK;
// Knocked below 0 the ship is lost (one knock from the lowest steering place, 0.05); knocked up by
// a rock under it, it ends at most a rock's height and a knock above the highest steering place
// (0.7); the NAV-complete banner carries it up 0.018 a frame for 200 frames.
constexpr double SHIP_Y_MIN = 0.05 - 2 * KNOCK, SHIP_Y_MAX = 0.7 + ROCK_H_MAX + KNOCK + 200 * 0.018;
// A shot drifts sideways at most 0.003 a frame for at most 50 frames (the slowest, 0.02 a frame,
// crossing the whole screen).
constexpr double SHOT_DRIFT = 0.003 * 50;
// Mounts at 0.15 and 0.75 of a 48-pixel ship.
constexpr double MOUNT_MIN = 0.15 * SHIP_W, MOUNT_MAX = 0.75 * SHIP_W;
// The raider sweeps between its turn points 0.2 and 0.7, turning one step (at most 0.028) beyond;
// it sinks from 1.5 (the first) or 1.25 to 0.8, by a fifth of its speed.
constexpr double RAIDER_X_MIN = 0.2 - 0.028, RAIDER_X_MAX = 0.7 + 0.028;
constexpr double RAIDER_Y_MIN = 0.8 - 0.028 / 5, RAIDER_Y_MAX = 1.5;
// In the frame the hull goes, a ram (8) and every enemy shot in flight (10 each) can still hit.
constexpr int HULL_MIN = -(8 + MAX_ENEMY_SHOTS * 10);
// A shield breaks to -1 and recharges to its maximum.
constexpr double SHIELD_MIN = -1.0;
// The HUD frame slides in from 0.26, 0.01 a frame, its last step ending a rounding below 0, and
// out 0.005 a frame under the 200-frame banner.
constexpr double HUD_OFFSET_MIN = -0.01, HUD_OFFSET_MAX = 0.26 + 200 * 0.005;
constexpr int BANNER_FRAMES_MAX = 200;
constexpr int BONUS_MAX = 2000, BONUS_STEP = 20;
// A burst flies at most 0.025 a frame on each axis.
constexpr double PARTICLE_SPEED_MAX = 0.5 / 20;

long tick_number = 0;

// The checks are not the game: their comparisons are left out of the coverage that guides the
// fuzzer (they cost more than the ticks themselves).
#define CHECK_FUNCTION __attribute__((no_sanitize("coverage")))

[[noreturn]] void broken(const char* rule) {
  std::fprintf(stderr, "tick %ld, game_state %d: %s\n", tick_number, run.game_state, rule);
  std::abort();
}
#define EXPECT_RULE(condition) \
  if (!(condition)) broken(#condition)

CHECK_FUNCTION bool within(double value, double low, double high) { return value >= low && value <= high; }

CHECK_FUNCTION bool one_of(double value, std::initializer_list<double> values) {
  for (double v : values)
    if (std::fabs(value - v) < 1e-12) return true;
  return false;
}

CHECK_FUNCTION void check_rocks() {
  for (const SpaceObject& rock : nav.enemies) {
    EXPECT_RULE(rock.active == 0 || rock.active == 1);
    if (rock.active != 1) continue;
    EXPECT_RULE(within(rock.x, ROCK_X_MIN, ROCK_X_MAX));
    EXPECT_RULE(within(rock.y, ROCK_Y_MIN, ROCK_Y_MAX));
    EXPECT_RULE(within(rock.speed, 0.0, ROCK_SPEED_MAX));
    EXPECT_RULE(rock.hit_points <= rock.max_hit_points);
    EXPECT_RULE(one_of(rock.max_hit_points, {100, 200, 400}));
    EXPECT_RULE(one_of(rock.texture, {TEX_ROCK_SMALL, TEX_ROCK_MEDIUM, TEX_ROCK_LARGE}));
  }
}

// A gun's shot: its size, step and drift are one gun type's.
CHECK_FUNCTION bool gun_shot(const Shot& shot, double step_sign) {
  for (int gun = 0; gun < GUN_TYPE_COUNT; ++gun) {
    if (shot.w == GUN_SHOT_W[gun] && shot.h == GUN_SHOT_H[gun] && shot.texture == GUN_SHOT_TEXTURE[gun] &&
        shot.dy == step_sign * GUN_SHOT_SPEED[gun] && std::fabs(shot.dx) == GUN_SHOT_SPREAD[gun]) {
      return true;
    }
  }
  return false;
}

// Player shots leave the ship's top and are retired once above the screen; enemy shots leave the
// raider's bottom while it is below 1.0 and are retired below the screen.
CHECK_FUNCTION void check_shots() {
  for (const Shot& shot : nav.player_shots) {
    EXPECT_RULE(shot.active == 0 || shot.active == 1);
    if (shot.active != 1) continue;
    EXPECT_RULE(gun_shot(shot, 1.0));
    EXPECT_RULE(within(shot.x, SHIP_X_MIN + MOUNT_MIN - SHOT_DRIFT, SHIP_X_MAX + MOUNT_MAX + SHOT_DRIFT));
    EXPECT_RULE(within(shot.y, SHIP_Y_MIN + SHIP_H, 1.0));
  }
  for (const Shot& shot : nav.enemy_shots) {
    EXPECT_RULE(shot.active == 0 || shot.active == 1);
    if (shot.active != 1) continue;
    EXPECT_RULE(gun_shot(shot, -1.0));
    EXPECT_RULE(within(shot.x, RAIDER_X_MIN + MOUNT_MIN - SHOT_DRIFT, RAIDER_X_MAX + MOUNT_MAX + SHOT_DRIFT));
    EXPECT_RULE(within(shot.y, 0.0, 1.0));
  }
}

CHECK_FUNCTION void check_ship() {
  EXPECT_RULE(within(ship.player_x, SHIP_X_MIN, SHIP_X_MAX));
  EXPECT_RULE(within(ship.player_y, SHIP_Y_MIN, SHIP_Y_MAX));
  EXPECT_RULE(within(ship.hull, HULL_MIN, ship.hull_max));
  for (int side = 0; side < SIDE_COUNT; ++side) EXPECT_RULE(within(ship.shield[side], SHIELD_MIN, ship.shield_max[side]));
  EXPECT_RULE(within(ship.gun_energy, 0.0, ship.gun_energy_max));
}

// Once the ship is lost the raider sinks on unchecked.
CHECK_FUNCTION void check_raider() {
  EXPECT_RULE(nav.gharn_hull <= nav.gharn_hull_max);
  if (nav.gharn_active != 1 || flight.game_over != 0) return;
  EXPECT_RULE(within(nav.gharn_x, RAIDER_X_MIN, RAIDER_X_MAX));
  EXPECT_RULE(within(nav.gharn_y, RAIDER_Y_MIN, RAIDER_Y_MAX));
}

CHECK_FUNCTION void check_particles() {
  for (const ParticleSet* set : {&shield_sparks, &hit_sparks, &ship_debris, &rock_debris}) {
    EXPECT_RULE(*set->ring >= 0 && *set->ring < set->columns);
    for (int i = 0; i < set->rows * set->columns; ++i) {
      const Particle& p = set->particles[i];
      EXPECT_RULE(std::isfinite(p.x) && std::isfinite(p.y));
      EXPECT_RULE(std::fabs(p.dx) <= PARTICLE_SPEED_MAX && std::fabs(p.dy) <= PARTICLE_SPEED_MAX);
    }
  }
}

CHECK_FUNCTION void check_counters() {
  EXPECT_RULE(flight.score >= 0);
  EXPECT_RULE(flight.game_over == 0 || flight.game_over == 1);
  EXPECT_RULE(progress.nav_complete == 0 || progress.nav_complete == 1);
  EXPECT_RULE(within(stage.nav_frame, -1, NAV1_FRAMES));
  EXPECT_RULE(within(nav.enemies_left, -1, 10));
  EXPECT_RULE(within(run.banner_countdown, 0, BANNER_FRAMES_MAX));
  EXPECT_RULE(within(progress.bonus_countdown, 0, BONUS_MAX) && progress.bonus_countdown % BONUS_STEP == 0);
  EXPECT_RULE(progress.shots_hit >= 0 && progress.shots_missed >= 0);
  EXPECT_RULE(within(flight.hud_offset, HUD_OFFSET_MIN, HUD_OFFSET_MAX));
  EXPECT_RULE(flight.flight_message_timer >= 0);
  EXPECT_RULE(within(flight.gun_mode, 0, GUN_MODE_COUNT - 1));
  EXPECT_RULE(within(flight.steer_x, 0, 2) && within(flight.steer_y, 0, 2));
}

// A flight that ends in a tick (its banner's countdown run out) has the rest of that tick's step
// run on with the flight's values reset, on a world the next flight sets up afresh; a flight
// restarted keeps the lost one's world until its NAV's set-up, which a quit prompt opened at once
// puts off. The world is checked while the flight is on and its NAV set up.
CHECK_FUNCTION void check_rules() {
  EXPECT_RULE(run.game_state == STATE_SHIP_SELECT || in_flight(run.game_state) ||
              run.game_state == STATE_QUIT_PROMPT || run.game_state == STATE_MAIN_MENU);
  if (run.game_state == STATE_MAIN_MENU || run.screen_loaded == 0) return;
  check_rocks();
  check_shots();
  check_ship();
  check_raider();
  check_particles();
  check_counters();
}

std::uint32_t read_seed(const std::uint8_t* data) {
  return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
         static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
}

// From the main menu's first entry into the ship selection, the flight started afresh from the
// seed with the assists.
void enter_ship_selection(std::uint32_t seed, const Assists& assists) {
  reset_game_state();
  run.profile_name = "fuzz";
  reset_to_main_menu();
  take_move({Action::CONFIRM, true});
  start_flight_afresh(seed, assists);
}

// The choice's bits: 1 wins NAV 1 at once, 2 holds fire, 4 and 8 the game speed.
Assists assists_of_choice(std::uint8_t choice) {
  return {(choice & 2) != 0 ? 1 : 0, GAME_SPEEDS[(choice >> 2) % std::size(GAME_SPEEDS)]};
}

// NAV 1 set up: its clock put at the winning frame, so the next tick wins it.
void win_nav1_when_set_up(bool& pending) {
  if (!pending || run.game_state != STATE_NAV1 || run.screen_loaded != 1 || progress.flight_initialised != 1) return;
  stage.nav_frame = NAV1_FRAMES;
  pending = false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t HEADER = 5, STEP = 2;
  if (size < HEADER) return 0;
  enter_ship_selection(read_seed(data), assists_of_choice(data[4]));
  bool jump_to_nav2 = (data[4] & 1) != 0;
  std::size_t next = HEADER;
  long due = 0, last_frame = MAX_FRAMES;
  for (tick_number = 0; tick_number < last_frame; ++tick_number) {
    while (next + STEP <= size && due <= tick_number) {
      const std::uint8_t wait = data[next], move = data[next + 1];
      next += STEP;
      take_move({static_cast<Action>(move % ACTION_COUNT), (move & 0x10) != 0});
      due = tick_number + wait % 32;
      if (run.game_state == STATE_MAIN_MENU) return 0;
    }
    if (next + STEP > size && last_frame == MAX_FRAMES) last_frame = std::min<long>(MAX_FRAMES, due + TAIL_FRAMES);
    win_nav1_when_set_up(jump_to_nav2);
    run_headless_frame();
    check_rules();
    if (run.game_state == STATE_MAIN_MENU) return 0;
  }
  return 0;
}
