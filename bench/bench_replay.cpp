// A recorded flight played back without pacing, as `vya-replay --unpaced` plays it: frames per
// second and the time of one frame (each drawn and shown), the playback's start-up, and the size
// of the file. With --headless, as `vya-replay --headless` plays it (no window, GL or sound
// device): the flight played again and again, ticks per second and the time of one tick.
// Usage (from build/dist): xvfb-run -a ../bench/bench_replay FILE
//                          ../bench/bench_replay --headless FILE


#include <GL/gl.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "bench_common.h"
#include "media/sound_lib.h"
#include "persist/replay_file.h"
#include "platform/input_wait.h"
#include "shell/entry.h"
#include "shell/flight_playback.h"
#include "shell/frame_loop.h"
#include "shell/tick.h"

namespace {

constexpr int HEADLESS_PLAYBACKS = 30;

void print_ending() {
  std::printf("ending: %s\n", playback_end().status == PLAYBACK_SAME_ENDING ? "as recorded"
                                                                            : playback_end().difference.c_str());
}

int play_drawn(const Replay& replay) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // decode and mix the sounds even without a sound card
  const double start = now_ms();
  open_engine(replay.profile.c_str());
  start_playback(replay, nullptr);
  const double started = now_ms();

  std::vector<double> frame_ms;
  const double cpu0 = cpu_ms();
  while (!playback_end().ended) {
    const double t0 = now_ms();
    take_pending_input();
    display_frame();
    glFinish();
    frame_ms.push_back(now_ms() - t0);
  }
  const double played = now_ms();
  const double cpu = cpu_ms() - cpu0;

  print_ending();
  std::printf("start-up (window, settings, sound): %.0f ms\n", started - start);
  std::printf("playback: %zu frames in %.0f ms: %.0f frames per second (%.1fx the game's 25)\n", frame_ms.size(),
              played - started, frame_ms.size() * 1000.0 / (played - started),
              frame_ms.size() * 1000.0 / (played - started) / 25.0);
  print_distribution("frame time", frame_ms);
  std::printf("process CPU per frame: %.2f ms\n", cpu / frame_ms.size());
  FSOUND_Close();
  return playback_end().status;
}

// Each playback starts the flight afresh from the replay's seed, as a new run of the program would.
int play_headless(const Replay& replay) {
  open_headless_engine(replay.profile.c_str());
  std::vector<double> tick_ms, playback_ms;
  const double cpu0 = cpu_ms();
  for (int i = 0; i < HEADLESS_PLAYBACKS; ++i) {
    start_playback(replay, nullptr);
    const double started = now_ms();
    while (!playback_end().ended) {
      const double t0 = now_ms();
      run_headless_frame();
      tick_ms.push_back(now_ms() - t0);
    }
    playback_ms.push_back(now_ms() - started);
    if (playback_end().status != PLAYBACK_SAME_ENDING) break;
  }
  const double cpu = cpu_ms() - cpu0;
  double total_ms = 0;
  for (double ms : playback_ms) total_ms += ms;

  print_ending();
  std::printf("headless: %zu playbacks of %zu ticks in %.0f ms: %.0f ticks per second\n", playback_ms.size(),
              tick_ms.size() / playback_ms.size(), total_ms, tick_ms.size() * 1000.0 / total_ms);
  print_distribution("playback time", playback_ms);
  std::sort(tick_ms.begin(), tick_ms.end());
  const auto tick_us = [&](double q) { return tick_ms[static_cast<size_t>(q * (tick_ms.size() - 1))] * 1000.0; };
  std::printf("tick time: median=%.1f p99=%.1f max=%.1f us\n", tick_us(0.5), tick_us(0.99), tick_us(1.0));
  std::printf("process CPU per tick: %.1f us\n", cpu * 1000.0 / tick_ms.size());
  return playback_end().status;
}

}  // namespace

int main(int argc, char** argv) {
  const bool headless = argc == 3 && std::strcmp(argv[1], "--headless") == 0;
  if (argc != 2 + (headless ? 1 : 0)) {
    std::fprintf(stderr, "usage: bench_replay [--headless] FILE\n");
    return 2;
  }
  const char* file = argv[argc - 1];
  Replay replay;
  const ReplayRead read = read_replay(file, replay);
  if (read.outcome != ReplayRead::READ) {
    std::fprintf(stderr, "%s\n", replay_read_message(file, read).c_str());
    return 2;
  }
  std::printf("file: %s, %ju bytes, %zu moves, %zu checks, %u frames recorded\n", file,
              static_cast<std::uintmax_t>(std::filesystem::file_size(file)), replay.moves.size(), replay.checks.size(),
              replay.frames);
  return headless ? play_headless(replay) : play_drawn(replay);
}
