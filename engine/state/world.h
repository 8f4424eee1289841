#pragma once
// The world a flight is played on: the records of rocks, shots and particles, and the flight's
// state in four lifetimes. A reset is the assignment of a fresh struct, so every start value is
// written once, here:
// - vya::flight, one flight from the menu back to the menu (the return to the menu resets it);
// - vya::stage, stage 1's clock and title (NAV 1's set-up starts them; NAV 2 keeps them);
// - vya::nav, the objects of a NAV: each NAV's set-up makes them fresh;
// - vya::progress, how far the NAV has come: each NAV's set-up and the return to the menu reset it.

#include "persist/assists.h"

struct SpaceObject {
  double x;
  double y;
  double speed;
  double w;
  double h;
  int max_hit_points;
  int hit_points;
  int points;
  int texture;
  int active;
  bool operator==(const SpaceObject&) const = default;
};

struct Shot {
  double x;
  double y;
  double dx;
  double dy;
  double w;
  double h;
  double damage;
  int texture;
  int active;
  bool operator==(const Shot&) const = default;
};

// Where parked particles wait, off the screen.
constexpr double PARKED_POSITION = -1.0;

// A fresh particle is parked: off the screen and still.
struct Particle {
  double x = PARKED_POSITION;
  double y = PARKED_POSITION;
  double dx = 0.0;
  double dy = 0.0;
  bool operator==(const Particle&) const = default;
};

constexpr int NAV1_ENEMY_COUNT = 8;
constexpr int NAV2_ENEMY_COUNT = 4;
constexpr int MAX_ENEMY_COUNT = NAV1_ENEMY_COUNT;
constexpr int MAX_PLAYER_SHOTS = 64;
constexpr int MAX_ENEMY_SHOTS = 64;

constexpr int SHIELD_SPARK_ROWS = 50, SHIELD_SPARK_COLUMNS = 10;
constexpr int HIT_SPARK_ROWS = 20, HIT_SPARK_COLUMNS = 10;
constexpr int SHIP_DEBRIS_ROWS = 200, SHIP_DEBRIS_COLUMNS = 5;
constexpr int ROCK_DEBRIS_ROWS = 200, ROCK_DEBRIS_COLUMNS = 5;

// Pixel sizes are of an 800x600 screen.
constexpr double SCREEN_W_PX = 800.0;
constexpr double SCREEN_H_PX = 600.0;

// The middle of a box across the screen, from its left edge and its width in pixels: where a
// sound it makes is heard from.
constexpr double box_centre_x(double x, double w) { return x + w / SCREEN_W_PX / 2; }

enum SideCode {
  SIDE_NONE = 0,
  SIDE_FRONT = 1,
  SIDE_REAR = 2,
  SIDE_LEFT = 3,
  SIDE_RIGHT = 4,
};

enum GunMode {
  GUN_LASER = 0,
  GUN_ION = 1,
  GUN_NEUTRON = 2,
  GUNS_LASER_ION = 3,
  GUNS_LASER_NEUTRON = 4,
};

// Values of steer_x and steer_y, the steering the arrow keys ask for.
constexpr int STEER_NONE = 0;
constexpr int STEER_X_LEFT = 1;
constexpr int STEER_X_RIGHT = 2;
constexpr int STEER_Y_UP = 1;
constexpr int STEER_Y_DOWN = 2;

constexpr int FLIGHT_MESSAGE_SIZE = 64;
// The HUD frame starts this far right of its place and slides in.
constexpr double HUD_START_OFFSET = 0.26;
// NAV 1 is won by surviving this many frames of nav_frame.
constexpr int NAV1_FRAMES = 1500;

namespace vya {

struct Flight {
  int score = 0;
  int game_over = 0;
  int gun_mode = GUN_LASER;
  int steer_x = STEER_NONE;
  int steer_y = STEER_NONE;
  char flight_message[FLIGHT_MESSAGE_SIZE] = "";
  int flight_message_timer = 0;
  // The HUD frame's slide. NAV 2's set-up puts it back to slide in again; NAV 1's leaves it, as a
  // quit prompt opened before NAV 1's first frame may have moved it.
  double hud_offset = HUD_START_OFFSET;
  // What the flight is flown with, as it started (shell/flight_start.h); none in the menus.
  Assists assists;
  // The player's shots of the whole flight, both NAVs: fired, and hits on rocks and the raider
  // (counted as the NAV's accuracy counts them).
  int shots_fired = 0;
  int hits = 0;
  bool operator==(const Flight&) const = default;
};

struct Stage {
  int nav_frame = 0;
  int nav_clock_running = 0;  // NAV 1's set-up starts it
  double stage_title_fade = 1.0;
  bool operator==(const Stage&) const = default;
};

struct Nav {
  // The rocks: a NAV uses the first NAV1_ENEMY_COUNT or NAV2_ENEMY_COUNT.
  SpaceObject enemies[MAX_ENEMY_COUNT] = {};
  Shot player_shots[MAX_PLAYER_SHOTS] = {};
  Shot enemy_shots[MAX_ENEMY_SHOTS] = {};
  // The particle sets, row-major (craft/particles.h).
  Particle shield_sparks[SHIELD_SPARK_ROWS * SHIELD_SPARK_COLUMNS];
  Particle hit_sparks[HIT_SPARK_ROWS * HIT_SPARK_COLUMNS];
  Particle ship_debris[SHIP_DEBRIS_ROWS * SHIP_DEBRIS_COLUMNS];
  Particle rock_debris[ROCK_DEBRIS_ROWS * ROCK_DEBRIS_COLUMNS];
  // The Gharn raider of NAV 2 (its heading and fire counter belong to the run).
  double gharn_x = 0.0;
  double gharn_y = 0.0;
  double gharn_speed = 0.0;
  double gharn_w = 0.0;
  double gharn_h = 0.0;
  int gharn_hull_max = 0;
  int gharn_hull = 0;
  int gharn_active = 0;
  int gharn_gun = GUN_LASER;
  int enemies_left = 0;
  bool operator==(const Nav&) const = default;
};

struct Progress {
  int flight_initialised = 0;
  int nav_complete = 0;
  int shots_hit = 0;
  int shots_missed = 0;
  int bonus_countdown = 0;
  int bonus_awarded = 0;
  bool operator==(const Progress&) const = default;
};

extern Flight flight;
extern Stage stage;
extern Nav nav;
extern Progress progress;

}  // namespace vya
