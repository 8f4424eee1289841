#include "craft/gharn.h"

#include <GL/gl.h>

#include "craft/guns.h"
#include "craft/player_ship.h"
#include "flight/rocks_shots.h"
#include "flight/world.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "shell/random.h"

const double GHARN_SPEEDS[GHARN_SPEED_COUNT] = {0.010, 0.012, 0.014, 0.016, 0.018, 0.020, 0.022, 0.024, 0.026, 0.028};

double gharn_x = 0, gharn_y = 0, gharn_speed = 0, gharn_w = 0, gharn_h = 0;
int gharn_hull_max = 0, gharn_hull = 0, gharn_active = 0, gharn_gun = 0, gharn_heading_left = 0, gharn_fire_counter = 0;

namespace {

// Patrol: turn points of the sideways sweep, the height it sinks to, and the height below which
// it fires.
constexpr double GHARN_TURN_LEFT_X = 0.2;
constexpr double GHARN_TURN_RIGHT_X = 0.7;
constexpr double GHARN_PATROL_Y = 0.8;
constexpr double GHARN_FIRE_BELOW_Y = 1.0;
constexpr int GHARN_FIRE_INTERVAL = 10;
constexpr double GHARN_SIZE_PX = 48.0;

// A random fraction below the first bound picks the laser, below the second the ion gun, else neutron.
constexpr double GHARN_LASER_BELOW = 0.4;
constexpr double GHARN_ION_BELOW = 0.8;

// The top draw (32767) would index one past the table; it takes the last entry.
int random_speed_index() {
  const int k = static_cast<int>(random_fraction() * GHARN_SPEED_COUNT);
  return k < GHARN_SPEED_COUNT ? k : GHARN_SPEED_COUNT - 1;
}

int random_gun() {
  const double r = random_fraction();
  if (r < GHARN_LASER_BELOW) return GUN_LASER;
  if (r < GHARN_ION_BELOW) return GUN_ION;
  return GUN_NEUTRON;
}

}  // namespace

void init_gharn(double x, double y, int column_offset) {
  gharn_x = x;
  gharn_y = y;
  gharn_speed = GHARN_SPEEDS[random_speed_index()];
  gharn_w = gharn_h = GHARN_SIZE_PX;
  const int column = SHIP_GHARN + column_offset;
  gharn_hull_max = gharn_hull = SHIP_HULL[column >= 0 && column < SHIP_TYPE_COUNT ? column : SHIP_GHARN];
  gharn_active = 1;
  gharn_gun = random_gun();
}

// The turn comes one step beyond a turn point; the fire counter runs on while the raider is still
// above the screen, so it fires in the first frame it is low enough.
void move_gharn() {
  if (gharn_x < GHARN_TURN_LEFT_X) gharn_heading_left = 0;
  if (gharn_x > GHARN_TURN_RIGHT_X) gharn_heading_left = 1;
  gharn_x += gharn_heading_left ? -gharn_speed : gharn_speed;
  if (gharn_y > GHARN_PATROL_Y) gharn_y -= gharn_speed / GHARN_SINK_DIVISOR;
  gharn_fire_counter += 1;
  if (gharn_fire_counter >= GHARN_FIRE_INTERVAL && gharn_y < GHARN_FIRE_BELOW_Y && nav_complete == 0) {
    gharn_fire(gharn_gun);
    gharn_fire_counter = 0;
  }
}

// The picture is turned upside down: the raider faces down the screen.
void draw_gharn() {
  const double right = gharn_x + gharn_w / SCREEN_W_PX;
  const double top = gharn_y + gharn_h / SCREEN_H_PX;
  glBindTexture(GL_TEXTURE_2D, TEX_GHARN);
  set_colour(WHITE);
  draw_quad_vertices({{gharn_x, gharn_y, 0, 1}, {right, gharn_y, 1, 1}, {right, top, 1, 0}, {gharn_x, top, 0, 0}});
}

// Its shots leave from its bottom edge and cost it nothing. Each volley sounds like the player's
// gun of the same type, the neutron volley included.
void gharn_fire(int gun) {
  if (gun < 0 || gun >= GUN_TYPE_COUNT) return;
  play_sound(GUN_SOUND[gun]);
  fire_gun_pair(ENEMY_SHOT_LIST, gun, gharn_x, gharn_w, gharn_y);
}

void reset_gharn_state() {
  gharn_x = gharn_y = gharn_speed = gharn_w = gharn_h = 0.0;
  gharn_hull_max = gharn_hull = gharn_active = gharn_gun = 0;
  gharn_heading_left = 0;
  gharn_fire_counter = 0;
}
