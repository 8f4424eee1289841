// Flies the recorded flights the tests play back (tests/replays/*.vyr): the real game, in this
// process, frame by frame, its keys handed to the keyboard callbacks between frames, so the game's
// own recorder writes each flight to replays/last.vyr, which is then copied under the flight's
// name. A simple autopilot reads the game's state to steer and fire; only the commands its keys
// give are recorded. Usage (in a folder holding tex/, sfx/ and mus/, under an X server, VYA_SEED
// set): record_flights OUTPUT_FOLDER [FLIGHT...] (without names, every flight)

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "persist/assists.h"
#include "persist/replay_folder.h"
#include "platform/input_wait.h"
#include "shell/controls.h"
#include "shell/entry.h"
#include "shell/frame_loop.h"
#include "shell/game_exit.h"
#include "shell/keys.h"
#include "state/bindings.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::nav;
using vya::run;
using vya::ship;

namespace {

constexpr int FLIGHT_FRAME_LIMIT = 20000;

std::filesystem::path output_folder;

// The flight the game saved last, copied to the output folder under name.
void keep_last_flight(const std::string& name) {
  const std::filesystem::path to = output_folder / (name + ".vyr");
  std::filesystem::copy_file(std::filesystem::path(REPLAY_FOLDER) / LAST_REPLAY_FILE, to,
                             std::filesystem::copy_options::overwrite_existing);
  Replay replay;
  read_replay(to, replay);
  std::printf("%s: score %d, hull %d, %u frames\n", to.c_str(), replay.score, replay.hull, replay.frames);
}
// Frames between shots: the gun energy refills meanwhile.
constexpr int FIRE_INTERVAL = 4;
constexpr double ALIGNED = 0.01;

void run_frame() {
  take_pending_input();
  display_frame();
}

// The keys the autopilot steers and fires with: the player's bindings.
struct PilotKeys {
  Key left, right, up, down, fire;
};
constexpr PilotKeys DEFAULT_KEYS{Key::LEFT, Key::RIGHT, Key::UP, Key::DOWN, Key::SPACE};
PilotKeys pilot_keys = DEFAULT_KEYS;

void key_down(Key key) { on_keyboard_key({key, true, false}); }
void key_up(Key key) { on_keyboard_key({key, false, false}); }

// A key pressed and let go, then a frame.
void press(Key key) {
  key_down(key);
  key_up(key);
  run_frame();
}

double centre_x(double x, double w_px) { return x + w_px / SCREEN_W_PX * 0.5; }
double ship_centre() { return centre_x(ship.player_x, ship.player_w); }

// Steering by holding one arrow of each axis at a time, as a player would.
Key held_x = Key::NONE, held_y = Key::NONE;
void hold(Key& held, Key wanted) {
  if (wanted == held) return;
  if (held != Key::NONE) key_up(held);
  if (wanted != Key::NONE) key_down(wanted);
  held = wanted;
}
void steer_towards(double x) {
  const double gap = x - ship_centre();
  hold(held_x, gap > ALIGNED ? pilot_keys.right : gap < -ALIGNED ? pilot_keys.left : Key::NONE);
}
// A ship at the bottom edge is lost when a rock knocks it back, so the autopilot flies higher.
constexpr double CRUISE_Y = 0.2;
void climb_to_cruise() { hold(held_y, ship.player_y < CRUISE_Y ? pilot_keys.up : Key::NONE); }
void let_go() {
  hold(held_x, Key::NONE);
  hold(held_y, Key::NONE);
}

// The lowest rock on the screen above the ship; -1 when none.
int lowest_rock(int count) {
  int best = -1;
  for (int i = 0; i < count; ++i) {
    const SpaceObject& rock = nav.enemies[i];
    if (rock.active != 1 || rock.y > 1.0 || rock.y < ship.player_y) continue;
    if (best < 0 || rock.y < nav.enemies[best].y) best = i;
  }
  return best;
}

int rock_count() { return run.game_state == STATE_NAV2 ? NAV2_ENEMY_COUNT : NAV1_ENEMY_COUNT; }

double half_width(double w_px) { return w_px / SCREEN_W_PX * 0.5; }

constexpr double SHIP_MARGIN = 0.02;
constexpr double SAFE_FRAMES = 45.0;
constexpr double CANDIDATE_STEP = 0.01;

// Frames until something falling at `speed` from bottom `y`, spanning centre +- half, reaches a
// ship centred at x (a large number when it passes by).
double frames_until(double x, double centre, double half, double y, double speed) {
  if (std::fabs(centre - x) > half + half_width(ship.player_w) + SHIP_MARGIN) return 1e9;
  const double gap = y - (ship.player_y + ship.player_h / SCREEN_H_PX);
  if (y + 0.3 < ship.player_y) return 1e9;
  return speed > 0 ? std::max(gap, 0.0) / speed : (gap <= 0 ? 0 : 1e9);
}

// How long a ship centred at x stays clear of rocks and the raider's shots, less the frames it
// takes to get there.
double safety(double x) {
  double frames = 1e9;
  for (int i = 0; i < rock_count(); ++i) {
    const SpaceObject& rock = nav.enemies[i];
    if (rock.active != 1) continue;
    frames = std::min(frames, frames_until(x, centre_x(rock.x, rock.w), half_width(rock.w), rock.y, rock.speed));
  }
  for (int i = 0; i < MAX_ENEMY_SHOTS; ++i) {
    const Shot& shot = nav.enemy_shots[i];
    if (shot.active != 1) continue;
    frames = std::min(frames, frames_until(x, centre_x(shot.x, shot.w), half_width(shot.w), shot.y, -shot.dy));
  }
  return frames - std::fabs(x - ship_centre()) / ship.player_speed;
}

// Where the raider will be when a laser shot fired now reaches its height: its sweep played ahead.
constexpr double LASER_SPEED = 0.04;
constexpr double RAIDER_TURN_LEFT_X = 0.2, RAIDER_TURN_RIGHT_X = 0.7;
double raider_ahead() {
  double x = nav.gharn_x;
  int left = run.gharn_heading_left;
  const int frames = static_cast<int>((nav.gharn_y - ship.player_y) / LASER_SPEED);
  for (int i = 0; i < frames; ++i) {
    if (x < RAIDER_TURN_LEFT_X) left = 0;
    if (x > RAIDER_TURN_RIGHT_X) left = 1;
    x += left ? -nav.gharn_speed : nav.gharn_speed;
  }
  return centre_x(x, nav.gharn_w);
}

// The raider while it flies, else the lowest rock on the screen; -1 when there is none.
double target_x() {
  if (run.game_state == STATE_NAV2 && nav.gharn_active == 1 && nav.gharn_y < 1.0) return raider_ahead();
  const int rock = lowest_rock(rock_count());
  return rock >= 0 ? centre_x(nav.enemies[rock].x, nav.enemies[rock].w) : -1;
}

// Steers to the place nearest the target among those safe for long enough (the safest when none
// is); the target's place, or -1 when there is none.
double close_in() {
  const double target = target_x();
  const double aim = target < 0 ? ship_centre() : target;
  double best = ship_centre(), best_safety = -1e18, best_distance = 1e18;
  for (double x = half_width(ship.player_w); x < 1.0 - half_width(ship.player_w); x += CANDIDATE_STEP) {
    const double safe = std::min(safety(x), SAFE_FRAMES);
    const double distance = std::fabs(x - aim);
    if (safe > best_safety || (safe == best_safety && distance < best_distance)) {
      best = x;
      best_safety = safe;
      best_distance = distance;
    }
  }
  steer_towards(best);
  climb_to_cruise();
  return target;
}

// Closing in, firing when lined up under the target.
void fight(int frame) {
  const double target = close_in();
  if (target >= 0 && frame % FIRE_INTERVAL == 0 && std::fabs(target - ship_centre()) < 0.05) {
    key_down(pilot_keys.fire);
    key_up(pilot_keys.fire);
  }
}

// Into the lowest rock, never firing.
void ram(int) {
  const int rock = lowest_rock(rock_count());
  steer_towards(rock >= 0 ? centre_x(nav.enemies[rock].x, nav.enemies[rock].w) : 0.5);
}

bool in_menu() { return run.game_state == STATE_MAIN_MENU; }
bool in_nav2() { return run.game_state == STATE_NAV2 && run.screen_loaded == 1; }

// Flies by the pilot until `until` holds, then lets go of the steering; false if the game is back in
// the menu first.
bool fly(void (*pilot)(int), bool (*until)()) {
  for (int frame = 0; frame < FLIGHT_FRAME_LIMIT; ++frame) {
    if (until() || in_menu()) {
      let_go();
      return until();
    }
    if (in_flight(run.game_state) && vya::flight.game_over == 0 && vya::progress.nav_complete == 0) pilot(frame);
    run_frame();
  }
  return false;
}

bool quit() {
  press(Key::ESC);
  press(Key::Y);
  return in_menu();
}

// From the main menu into the flight with the ship (0 Sarune, 1 Morrask, 2 Tessaline).
void take_off(int ship) {
  press(Key::ENTER);
  while (run.selected_ship != ship) press(Key::RIGHT);
  press(Key::ENTER);
}

bool nav1_survived() {
  take_off(1);
  return fly(fight, in_nav2) && quit();
}

bool nav2_won() {
  take_off(1);
  return fly(fight, in_menu);
}

// NAV 2 won as above, the steering on W, A, S, D and fire on the left Ctrl: the same commands,
// recorded in the format of commands.
bool rebound_keys() {
  constexpr PilotKeys REBOUND{Key::A, Key::D, Key::W, Key::S, Key::LEFT_CTRL};
  bind_key(vya::bindings, Action::LEFT, 0, REBOUND.left);
  bind_key(vya::bindings, Action::RIGHT, 0, REBOUND.right);
  bind_key(vya::bindings, Action::UP, 0, REBOUND.up);
  bind_key(vya::bindings, Action::DOWN, 0, REBOUND.down);
  bind_key(vya::bindings, Action::FIRE, 0, REBOUND.fire);
  pilot_keys = REBOUND;
  const bool won = nav2_won();
  vya::bindings = default_bindings();
  pilot_keys = DEFAULT_KEYS;
  return won;
}

bool lost_in_nav1() {
  take_off(0);
  return fly(ram, in_menu);
}

// NAV 1 flown, then straight into the rocks of NAV 2.
bool lost_in_nav2() {
  take_off(1);
  return fly(fight, in_nav2) && fly(ram, in_menu);
}

// Every gun mode fired, the missiles asked for, and sound and music switched and stepped.
bool gun_modes() {
  take_off(2);
  key_down(Key::UP);
  for (int i = 0; i < 20; ++i) run_frame();
  key_up(Key::UP);
  for (int i = 0; i < 100; ++i) run_frame();
  for (Key key : {Key::SPACE, Key::G, Key::SPACE, Key::G, Key::SPACE, Key::F, Key::SPACE, Key::G, Key::SPACE, Key::M}) {
    press(key);
    for (int i = 0; i < 10; ++i) run_frame();
  }
  for (Key key : {Key::F5, Key::F5, Key::F6, Key::F6, Key::F7, Key::F8}) press(key);
  return quit();
}

// Opened and answered N, then opened again after a turn and answered Y.
bool quit_prompt() {
  take_off(0);
  for (int i = 0; i < 50; ++i) run_frame();
  press(Key::ESC);
  for (int i = 0; i < 10; ++i) run_frame();
  press(Key::N);
  key_down(Key::LEFT);
  for (int i = 0; i < 10; ++i) run_frame();
  press(Key::ESC);
  key_up(Key::LEFT);
  press(Key::Y);
  return run.game_state == STATE_MAIN_MENU;
}

// Hold to fire at three quarters of the game's speed: in flight, the fire key held down all along
// while the ship closes in, and a quit after a while.
bool assisted() {
  constexpr int FLOWN_FRAMES = 170;
  vya::chosen_assists = {1, GAME_SPEED_THREE_QUARTERS};
  take_off(1);
  while (!in_flight(run.game_state)) run_frame();
  key_down(pilot_keys.fire);
  for (int frame = 0; frame < FLOWN_FRAMES && in_flight(run.game_state); ++frame) {
    close_in();
    run_frame();
  }
  let_go();
  key_up(pilot_keys.fire);
  vya::chosen_assists = {};
  return in_flight(run.game_state) && quit();
}

// NAV 2 won as nav2-won, recorded in the format of today.
bool stage_won() { return nav2_won(); }

bool ship_lost() { return vya::flight.game_over == 1; }

// Lost in NAV 1 and started again with Enter once the explosion is over: the lost flight ends with
// that Enter (kept as lost-and-restarted); the new flight is a recording of its own, quit after a
// while.
bool restarted() {
  take_off(0);
  if (!fly(ram, ship_lost)) return false;
  for (int i = 0; i < 40; ++i) run_frame();
  press(Key::ENTER);
  keep_last_flight("lost-and-restarted");
  for (int i = 0; i < 60; ++i) run_frame();
  return quit();
}

struct Flight {
  const char* name;
  bool (*fly)();
};

const Flight FLIGHTS[] = {
    {"nav1-survived", nav1_survived}, {"nav2-won", nav2_won},   {"lost-in-nav1", lost_in_nav1},
    {"lost-in-nav2", lost_in_nav2},   {"gun-modes", gun_modes}, {"quit-prompt", quit_prompt},
    {"restarted", restarted},         {"rebound-keys", rebound_keys}, {"assisted", assisted},
    {"stage-won", stage_won},
};

// The flight is asked for by its name, or every flight when none is named.
bool asked_for(const Flight& flight, int argc, char** argv) {
  for (int i = 2; i < argc; ++i)
    if (std::string(argv[i]) == flight.name) return true;
  return argc == 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: record_flights OUTPUT_FOLDER [FLIGHT...]\n");
    return 2;
  }
  output_folder = argv[1];
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  start_engine("Ace");
  press(Key::ESC);  // the intro
  for (const Flight& flight : FLIGHTS) {
    if (!asked_for(flight, argc, argv)) continue;
    if (!flight.fly()) {
      std::fprintf(stderr, "record_flights: %s did not end in the menu (state %d)\n", flight.name, run.game_state);
      return 1;
    }
    keep_last_flight(flight.name);
  }
  return shut_down() == 0 ? 0 : 1;
}
