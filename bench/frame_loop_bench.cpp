// The engine's real start-up and frame loop, run from the run folder for a number of seconds
// (default 10) on the main menu or in NAV 1: start-up to the first frame, frame intervals, frames a
// second, CPU per wall second, resident and anonymous memory at the end, and the time of each frame's own work.
// The sound library mixes into SDL's dummy device unless SDL_AUDIODRIVER names another, so the
// music's synthesis is part of the measurement; "music-off" measures the same without it. A window
// size (1600x1200) resizes the window before the first frame, "full" puts it to full screen (the X
// screen's size); at the end the showing of the last picture alone is timed as well (scaled and
// swapped, each finished before the next).
// Usage (from build/dist): ../bench/bench_frame_loop [seconds] [menu|flight] [music-off] [WxH|full]

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench_common.h"
#include "persist/settings.h"
#include "platform/frame_clock.h"
#include "platform/window.h"
#include "shell/display.h"
#include "shell/entry.h"
#include "shell/frame_loop.h"
#include "shell/game_window.h"
#include "state/run.h"

using vya::run;
using vya::settings;

namespace {
int measured_state = STATE_MAIN_MENU;
double process_start = 0, seconds = 10, first_frame = 0, first_frame_cpu = 0, steady_wall = 0, steady_cpu = 0,
       last_frame = 0;
std::vector<double> intervals, work;
constexpr int SHOW_ONLY_TIMES = 200;

// The picture shown again and again without drawing it, each showing finished before the next.
std::vector<double> show_only() {
  std::vector<double> times;
  for (int i = 0; i < SHOW_ONLY_TIMES; ++i) {
    const double t0 = now_ms();
    show_picture();
    glFinish();
    times.push_back(now_ms() - t0);
  }
  return times;
}

void report_and_exit() {
  const double wall = now_ms() - steady_wall;
  // The processor time as well: on a busy machine it says more than the wall time.
  std::printf("start-up to first frame: %.1f ms (cpu %.1f ms)\n", first_frame - process_start, first_frame_cpu);
  std::printf("frames a second: %.2f\n", 1000.0 * intervals.size() / wall);
  print_distribution("frame interval", intervals);
  int w = 0, h = 0;
  window_pixels(w, h);
  std::printf("window: %dx%d\n", w, h);
  print_distribution("frame work", work);
  print_distribution("showing the picture alone, back to back", show_only());
  std::printf("engine: cpu %.1f %% of a core\n", 100.0 * (cpu_ms() - steady_cpu) / wall);
  std::printf("engine: resident memory %.1f MiB, anonymous %.1f MiB (music %s)\n", resident_mib(), anonymous_mib(),
              settings.music_on == 1 ? "on" : "off");
  std::exit(0);
}

void timed_frame() {
  const double t0 = now_ms();
  if (first_frame == 0) {
    first_frame = t0;
    first_frame_cpu = cpu_ms();
    run.game_state = measured_state;  // measure the menu or a flight, not the intro's fade
  } else if (steady_wall == 0) {
    steady_wall = t0;
    steady_cpu = cpu_ms();
  } else {
    intervals.push_back(t0 - last_frame);
  }
  last_frame = t0;
  display_frame();
  work.push_back(now_ms() - t0);
  if (steady_wall != 0 && t0 - steady_wall > seconds * 1000) report_and_exit();
}
}  // namespace

int main(int argc, char** argv) {
  process_start = now_ms();
  if (argc > 1) seconds = std::atof(argv[1]);
  if (argc > 2 && std::string(argv[2]) == "flight") measured_state = STATE_NAV1;
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  start_engine("bench");
  settings.music_on = 1;
  for (int i = 3; i < argc; ++i) {
    const std::string option = argv[i];
    int w = 0, h = 0;
    if (option == "music-off") settings.music_on = 0;
    if (option == "full") toggle_full_screen();
    if (std::sscanf(option.c_str(), "%dx%d", &w, &h) == 2) SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), w, h);
  }
  set_display_handler(timed_frame);
  run_event_loop();
}
