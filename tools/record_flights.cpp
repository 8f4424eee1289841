// Flies the recorded flights the tests play back (tests/replays/*.vyr): the real game, in this
// process, frame by frame, its keys handed to the keyboard callbacks between frames, so the game's
// own recorder writes each flight to replays/last.vyr, which is then copied under the flight's
// name. A simple autopilot reads the game's state to steer and fire; only the keys it presses are
// recorded. Usage (in a folder holding tex/, sfx/ and mus/, under an X server, VYA_SEED set):
// record_flights OUTPUT_FOLDER

#include <GL/freeglut.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "craft/gharn.h"
#include "craft/player_ship.h"
#include "flight/world.h"
#include "persist/replay_folder.h"
#include "shell/entry.h"
#include "shell/frame_loop.h"
#include "shell/game_exit.h"
#include "shell/game_state.h"
#include "shell/held_keys.h"
#include "shell/keys.h"

namespace {

constexpr int FLIGHT_FRAME_LIMIT = 20000;
// Frames between shots: the gun energy refills meanwhile.
constexpr int FIRE_INTERVAL = 4;
constexpr double ALIGNED = 0.01;

void run_frame() {
  glutMainLoopEvent();
  display_frame();
}

void press(unsigned char key) {
  on_keyboard_key(key, 0, 0);
  run_frame();
}

void tap(int special) {
  on_keyboard_special_down(special, 0, 0);
  on_keyboard_special_up(special, 0, 0);
  run_frame();
}

double centre_x(double x, double w_px) { return x + w_px / SCREEN_W_PX * 0.5; }
double ship_centre() { return centre_x(player_x, player_w); }

// Steering by holding one arrow of the axis at a time, as a player would.
int held_direction = 0;
void steer_towards(double x) {
  const double gap = x - ship_centre();
  const int wanted = gap > ALIGNED ? GLUT_KEY_RIGHT : gap < -ALIGNED ? GLUT_KEY_LEFT : 0;
  if (wanted == held_direction) return;
  if (held_direction != 0) on_keyboard_special_up(held_direction, 0, 0);
  if (wanted != 0) on_keyboard_special_down(wanted, 0, 0);
  held_direction = wanted;
}

// The lowest rock on the screen above the ship; -1 when none.
int lowest_rock(int count) {
  int best = -1;
  for (int i = 0; i < count; ++i) {
    const SpaceObject& rock = enemies[i];
    if (rock.active != 1 || rock.y > 1.0 || rock.y < player_y) continue;
    if (best < 0 || rock.y < enemies[best].y) best = i;
  }
  return best;
}

int rock_count() { return game_state == STATE_NAV2 ? NAV2_ENEMY_COUNT : NAV1_ENEMY_COUNT; }

// Under the raider while it flies, else under the lowest rock, firing when lined up.
void fight(int frame) {
  double target = -1;
  if (game_state == STATE_NAV2 && gharn_active == 1 && gharn_y < 1.0) {
    target = centre_x(gharn_x, gharn_w);
  } else if (const int rock = lowest_rock(rock_count()); rock >= 0) {
    target = centre_x(enemies[rock].x, enemies[rock].w);
  }
  if (target < 0) return steer_towards(0.5);
  steer_towards(target);
  if (frame % FIRE_INTERVAL == 0 && std::fabs(target - ship_centre()) < 0.05) on_keyboard_key(' ', 0, 0);
}

// Into the lowest rock, never firing.
void ram(int) {
  const int rock = lowest_rock(rock_count());
  steer_towards(rock >= 0 ? centre_x(enemies[rock].x, enemies[rock].w) : 0.5);
}

// Flies by the pilot until the game is back in the menu (or until `until` says stop: then it quits
// through the quit prompt).
bool fly(void (*pilot)(int), bool (*until)()) {
  held_direction = 0;
  for (int frame = 0; frame < FLIGHT_FRAME_LIMIT; ++frame) {
    if (game_state == STATE_MAIN_MENU) return true;
    if (until != nullptr && until()) {
      steer_towards(ship_centre());
      press(KEY_ESC);
      press('y');
      return game_state == STATE_MAIN_MENU;
    }
    if (in_flight(game_state) && game_over == 0 && nav_complete == 0) pilot(frame);
    run_frame();
  }
  return false;
}

bool in_nav2() { return game_state == STATE_NAV2 && screen_loaded == 1; }

// From the main menu into the flight with the ship (0 Sarune, 1 Morrask, 2 Tessaline).
void take_off(int ship) {
  press(KEY_ENTER);
  for (int i = 0; i < ship; ++i) tap(GLUT_KEY_RIGHT);
  press(KEY_ENTER);
}

bool nav1_survived() {
  take_off(1);
  return fly(fight, in_nav2);
}

bool nav2_won() {
  take_off(2);
  return fly(fight, nullptr);
}

bool lost_in_nav1() {
  take_off(0);
  return fly(ram, nullptr);
}

// NAV 1 flown, then straight into the rocks of NAV 2.
bool lost_in_nav2() {
  take_off(0);
  if (fly(fight, in_nav2)) return false;
  return fly(ram, nullptr);
}

// Every gun mode fired, the missiles asked for, and sound and music switched and stepped.
bool gun_modes() {
  take_off(2);
  for (int i = 0; i < 120; ++i) run_frame();
  for (unsigned char key : {' ', 'g', ' ', 'g', ' ', 'f', ' ', 'g', ' ', 'm'}) {
    press(key);
    for (int i = 0; i < 10; ++i) run_frame();
  }
  for (int key : {GLUT_KEY_F5, GLUT_KEY_F5, GLUT_KEY_F6, GLUT_KEY_F6, GLUT_KEY_F7, GLUT_KEY_F8}) tap(key);
  press(KEY_ESC);
  press('y');
  return game_state == STATE_MAIN_MENU;
}

// Opened and answered N, then opened again after a turn and answered Y.
bool quit_prompt() {
  take_off(0);
  for (int i = 0; i < 50; ++i) run_frame();
  press(KEY_ESC);
  for (int i = 0; i < 10; ++i) run_frame();
  press('n');
  on_keyboard_special_down(GLUT_KEY_LEFT, 0, 0);
  for (int i = 0; i < 10; ++i) run_frame();
  press(KEY_ESC);
  on_keyboard_special_up(GLUT_KEY_LEFT, 0, 0);
  press('y');
  return game_state == STATE_MAIN_MENU;
}

struct Flight {
  const char* name;
  bool (*fly)();
};

const Flight FLIGHTS[] = {
    {"nav1-survived", nav1_survived}, {"nav2-won", nav2_won},   {"lost-in-nav1", lost_in_nav1},
    {"lost-in-nav2", lost_in_nav2},   {"gun-modes", gun_modes}, {"quit-prompt", quit_prompt},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: record_flights OUTPUT_FOLDER\n");
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  start_engine("Ace");
  press(KEY_ESC);  // the intro
  for (const Flight& flight : FLIGHTS) {
    if (!flight.fly()) {
      std::fprintf(stderr, "record_flights: %s did not end in the menu (state %d)\n", flight.name, game_state);
      return 1;
    }
    const std::filesystem::path to = folder / (std::string(flight.name) + ".vyr");
    std::filesystem::copy_file(std::filesystem::path(REPLAY_FOLDER) / LAST_REPLAY_FILE, to,
                               std::filesystem::copy_options::overwrite_existing);
    Replay replay;
    read_replay(to, replay);
    std::printf("%s: score %d, hull %d, %u frames\n", to.c_str(), replay.score, replay.hull, replay.frames);
  }
  return shut_down() == 0 ? 0 : 1;
}
