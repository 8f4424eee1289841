#pragma once
// The world of a NAV: rocks, the two shot lists, and the counters the stage loop runs on.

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
};

constexpr int NAV1_ENEMY_COUNT = 8;
constexpr int NAV2_ENEMY_COUNT = 4;
constexpr int MAX_ENEMY_COUNT = NAV1_ENEMY_COUNT;
constexpr int MAX_PLAYER_SHOTS = 64;
constexpr int MAX_ENEMY_SHOTS = 64;

// Pixel sizes are of an 800x600 screen.
constexpr double SCREEN_W_PX = 800.0;
constexpr double SCREEN_H_PX = 600.0;

enum SideCode {
  SIDE_NONE = 0,
  SIDE_FRONT = 1,
  SIDE_REAR = 2,
  SIDE_LEFT = 3,
  SIDE_RIGHT = 4,
};

extern SpaceObject* enemies;
extern Shot* player_shots;
extern Shot* enemy_shots;

extern int score;
extern int game_over;
extern int nav_complete;
extern int flight_initialised;
// NAV 1 is won by surviving this many frames of nav_frame.
constexpr int NAV1_FRAMES = 1500;
extern int nav_frame;
extern int nav_clock_running;
extern int enemies_left;
extern int shots_hit;
extern int shots_missed;
extern int bonus_countdown;
extern int bonus_awarded;
extern int banner_countdown;
extern double stage_title_fade;
extern int nav1_hit_side;
extern int nav2_hit_side;
extern int gharn_destroyed;
extern int hit_spark_ring;
extern int shield_spark_ring;
extern int rock_explosion_ring;
extern int ship_explosion_ring;

// Gives a NAV fresh, zero-filled lists. The storage is fixed and reused, so no NAV leaks and
// the lists always point at valid memory; the rock list holds MAX_ENEMY_COUNT, a NAV uses the
// first ones.
void give_fresh_lists();

// Program-start values of the flight state, with every list entry cleared.
void reset_world_state();
