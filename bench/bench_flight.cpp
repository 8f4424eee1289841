// A seeded, scripted flight through both NAVs of stage 1, frames run back to back without pacing:
// the time of one frame (median, 99th percentile, maximum; the frames that load textures and
// sounds included), the CPU of the process per frame (the software renderer's threads included,
// so it shows the frame's cost on a busy machine) and the peak memory.
// Usage (from build/dist, under xvfb-run): ../bench/bench_flight [frame limit]

#include <GL/gl.h>
#include <unistd.h>

#include <cstdlib>

#include "bench_common.h"
#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/player_ship.h"
#include "media/audio.h"
#include "media/random.h"
#include "media/sound_lib.h"
#include "shell/entry.h"
#include "shell/frame_loop.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::ship;

namespace {

constexpr int DEFAULT_FRAME_LIMIT = 8000;
// Unmeasured menu frames before the flight: in a real start the intro and the menus run first,
// while the songs load in the background.
constexpr int MENU_WARM_UP_FRAMES = 75;
constexpr int FRAME_INTERVAL_US = 40000;
constexpr int FIRE_EVERY = 4;
constexpr size_t SLOWEST_SHOWN = 8;
constexpr double AIM_SLACK = 0.01;

// Flies under its target and fires whenever the guns allow.
void pilot(int frame) {
  double target = 0.4;
  if (run.game_state == STATE_NAV2 && nav.gharn_active == 1) {
    target = nav.gharn_x;
  } else if (run.game_state == STATE_NAV1) {
    for (int i = 0; i < NAV1_ENEMY_COUNT; i++) {
      if (nav.enemies[i].active == 1 && nav.enemies[i].y < 1.0) target = nav.enemies[i].x;
    }
  }
  flight.steer_x = ship.player_x < target - AIM_SLACK ? 2 : ship.player_x > target + AIM_SLACK ? 1 : 0;
  flight.steer_y = frame % 200 < 100 ? 1 : 2;
  if (frame % FIRE_EVERY == 0 && progress.nav_complete == 0) fire_guns();
}

// The pilot cannot die, so every run reaches the end of NAV 2.
void keep_pilot_alive() {
  for (int side = 0; side < SIDE_COUNT; side++) ship.shield[side] = ship.shield_max[side];
  ship.hull = ship.hull_max;
}

void print_slowest_frames(const std::vector<double>& wall, const std::vector<double>& cpu,
                          const std::vector<int>& states) {
  std::vector<size_t> order(wall.size());
  for (size_t i = 0; i < order.size(); i++) order[i] = i;
  const size_t shown = std::min<size_t>(SLOWEST_SHOWN, order.size());
  std::partial_sort(order.begin(), order.begin() + shown, order.end(),
                    [&](size_t a, size_t b) { return wall[a] > wall[b]; });
  std::printf("slowest frames (frame: state, wall ms, CPU ms):");
  for (size_t i = 0; i < shown; i++) {
    std::printf(" %zu: %d, %.1f, %.1f;", order[i], states[order[i]], wall[order[i]], cpu[order[i]]);
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  const int frame_limit = argc > 1 ? std::atoi(argv[1]) : DEFAULT_FRAME_LIMIT;
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // decode and mix the sounds even without a sound card
  const bool assets = access("tex", F_OK) == 0 && access("sfx", F_OK) == 0;

  start_engine("bench");
  run.game_state = STATE_MAIN_MENU;
  for (int frame = 0; frame < MENU_WARM_UP_FRAMES; frame++) {
    display_frame();
    usleep(FRAME_INTERVAL_US);
  }

  // The ship selection's way into the flight.
  seed_game_rand(7);
  run.selected_ship = SHIP_MORRASK;
  flight.gun_mode = GUNS_LASER_ION;
  run.game_state = STATE_NAV1;
  run.screen_loaded = 0;
  music_started = 0;

  std::vector<double> wall, cpu;
  std::vector<int> states;
  int nav2_frames = 0;
  bool back_at_menu = false;
  for (int frame = 0; frame < frame_limit && !back_at_menu; frame++) {
    const int state = run.game_state;
    const double cpu0 = cpu_ms(), t0 = now_ms();
    pilot(frame);  // the key callbacks it stands for run between frames: counted with the frame
    display_frame();
    glFinish();
    wall.push_back(now_ms() - t0);
    cpu.push_back(cpu_ms() - cpu0);
    states.push_back(state);
    keep_pilot_alive();
    if (state == STATE_NAV2) nav2_frames++;
    back_at_menu = state == STATE_NAV2 && run.game_state == STATE_MAIN_MENU;
  }

  std::printf("assets in the run folder: %s\n", assets ? "yes" : "no (plain quads, silence)");
  std::printf("frames: %zu, of them NAV 2: %d; the flight %s\n", wall.size(), nav2_frames,
              back_at_menu ? "ended at the main menu" : "did NOT end");
  print_distribution("frame time", wall);
  print_slowest_frames(wall, cpu, states);
  print_distribution("process CPU per frame", cpu);
  std::printf("peak memory: %.1f MiB\n", peak_rss_mib());
  FSOUND_Close();
  return back_at_menu ? 0 : 1;
}
