#include "craft/gharn.h"

#include "craft/guns.h"
#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/random.h"
#include "state/run.h"
#include "state/world.h"

using vya::nav;
using vya::progress;
using vya::run;

const double GHARN_SPEEDS[GHARN_SPEED_COUNT] = {0.010, 0.012, 0.014, 0.016, 0.018, 0.020, 0.022, 0.024, 0.026, 0.028};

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
  nav.gharn_x = x;
  nav.gharn_y = y;
  nav.gharn_speed = GHARN_SPEEDS[random_speed_index()];
  nav.gharn_w = nav.gharn_h = GHARN_SIZE_PX;
  const int column = SHIP_GHARN + column_offset;
  nav.gharn_hull_max = nav.gharn_hull = SHIP_HULL[column >= 0 && column < SHIP_TYPE_COUNT ? column : SHIP_GHARN];
  nav.gharn_active = 1;
  nav.gharn_gun = random_gun();
}

// The turn comes one step beyond a turn point; the fire counter runs on while the raider is still
// above the screen, so it fires in the first frame it is low enough.
void move_gharn() {
  if (nav.gharn_x < GHARN_TURN_LEFT_X) run.gharn_heading_left = 0;
  if (nav.gharn_x > GHARN_TURN_RIGHT_X) run.gharn_heading_left = 1;
  nav.gharn_x += run.gharn_heading_left ? -nav.gharn_speed : nav.gharn_speed;
  if (nav.gharn_y > GHARN_PATROL_Y) nav.gharn_y -= nav.gharn_speed / GHARN_SINK_DIVISOR;
  run.gharn_fire_counter += 1;
  if (run.gharn_fire_counter >= GHARN_FIRE_INTERVAL && nav.gharn_y < GHARN_FIRE_BELOW_Y && progress.nav_complete == 0) {
    gharn_fire(nav.gharn_gun);
    run.gharn_fire_counter = 0;
  }
}

// The picture is turned upside down: the raider faces down the screen.
void draw_gharn(DrawList& list) {
  const double right = nav.gharn_x + nav.gharn_w / SCREEN_W_PX;
  const double top = nav.gharn_y + nav.gharn_h / SCREEN_H_PX;
  const double x = nav.gharn_x, y = nav.gharn_y;
  add_picture(list, {DrawObject::RAIDER}, TEX_GHARN, WHITE,
              {{x, y, 0, 1}, {right, y, 1, 1}, {right, top, 1, 0}, {x, top, 0, 0}});
}

// Its shots leave from its bottom edge and cost it nothing. Each volley sounds like the player's
// gun of the same type, the neutron volley included.
void gharn_fire(int gun) {
  if (gun < 0 || gun >= GUN_TYPE_COUNT) return;
  play_sound(GUN_SOUND[gun], box_centre_x(nav.gharn_x, nav.gharn_w));
  fire_gun_pair(ENEMY_SHOT_LIST, gun, nav.gharn_x, nav.gharn_w, nav.gharn_y);
}
