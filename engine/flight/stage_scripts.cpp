#include "flight/stage_scripts.h"

#include <algorithm>

#include "craft/gharn.h"
#include "craft/particles.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "state/run.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::stage;

namespace {

// One rock kind at its start: full hit points, in play.
constexpr SpaceObject rock(double x, double y, double speed, double w, double h, int texture,
                           int hit_points, int points) {
  return SpaceObject{x, y, speed, w, h, hit_points, hit_points, points, texture, 1};
}

// Staggered start heights: the first rock reaches the screen after about 125 frames.
constexpr SpaceObject NAV1_ROCKS[NAV1_ENEMY_COUNT] = {
    //   x     y     speed  w    h    texture          hp   points
    rock(0.2, 3.5, 0.02, 64, 64, TEX_ROCK_SMALL, 100, 100),
    rock(0.4, 4.0, 0.02, 64, 64, TEX_ROCK_SMALL, 100, 100),
    rock(0.8, 4.5, 0.02, 64, 64, TEX_ROCK_SMALL, 100, 100),
    rock(0.3, 5.0, 0.025, 128, 128, TEX_ROCK_MEDIUM, 200, 250),
    rock(0.6, 5.5, 0.025, 128, 128, TEX_ROCK_MEDIUM, 200, 250),
    rock(0.5, 6.0, 0.01, 256, 128, TEX_ROCK_LARGE, 400, 300),
    rock(0.1, 6.5, 0.01, 64, 64, TEX_ROCK_SMALL, 100, 100),
    rock(0.4, 7.0, 0.01, 64, 64, TEX_ROCK_SMALL, 100, 100),
};

// Fast small rocks along the side edges, leaving the middle to the raider.
constexpr SpaceObject NAV2_ROCKS[NAV2_ENEMY_COUNT] = {
    rock(0.1, 3.5, 0.05, 64, 64, TEX_ROCK_SMALL, 100, 100),
    rock(0.75, 4.0, 0.05, 64, 64, TEX_ROCK_SMALL, 100, 100),
    rock(0.1, 4.5, 0.05, 64, 64, TEX_ROCK_SMALL, 100, 100),
    rock(0.75, 5.0, 0.05, 64, 64, TEX_ROCK_SMALL, 100, 100),
};

constexpr double GHARN_START_X = 0.4;
constexpr double GHARN_START_Y = 1.5;
constexpr int RAIDERS_PER_NAV2 = 10;

void fill_rocks(const SpaceObject* table, int count) {
  for (int i = 0; i < count; i++) nav.enemies[i] = table[i];
}

}  // namespace

// NAV 1 starts the NAV's progress afresh too, though a new flight reaches it only through the
// return to the menu, which has done so already.
void setup_nav1() {
  nav = {};
  progress = {};
  fill_rocks(NAV1_ROCKS, NAV1_ENEMY_COUNT);
  stage = {.nav_clock_running = 1};
}

// The ship, the score and the stage's clock carry over from NAV 1.
void setup_nav2() {
  nav = {};
  progress = {};
  fill_rocks(NAV2_ROCKS, NAV2_ENEMY_COUNT);
  init_gharn(GHARN_START_X, GHARN_START_Y, 0);
  nav.enemies_left = RAIDERS_PER_NAV2;
  play_voice(FIGHTERS_DETECTED_SOUND);
  flight.hud_offset = HUD_START_OFFSET;
}

double fastest_starting_rock() {
  double fastest = 0.0;
  for (const SpaceObject& rock : NAV1_ROCKS) fastest = std::max(fastest, rock.speed);
  for (const SpaceObject& rock : NAV2_ROCKS) fastest = std::max(fastest, rock.speed);
  return fastest;
}
