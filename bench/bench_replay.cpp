// A recorded flight played back without pacing, as `vya-replay --unpaced` plays it: frames per
// second and the time of one frame (each drawn and shown), the playback's start-up, and the size
// of the file. The stage step draws as it goes (the frame's order interleaves drawing and
// changing the game), so it has no figure of its own without drawing.
// Usage (from build/dist, under xvfb-run): ../bench/bench_replay FILE


#include <GL/gl.h>

#include <cstdlib>
#include <filesystem>

#include "bench_common.h"
#include "media/sound_lib.h"
#include "persist/replay_file.h"
#include "platform/input_wait.h"
#include "shell/entry.h"
#include "shell/flight_playback.h"
#include "shell/frame_loop.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_replay FILE\n");
    return 2;
  }
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // decode and mix the sounds even without a sound card
  Replay replay;
  const ReplayRead read = read_replay(argv[1], replay);
  if (read.outcome != ReplayRead::READ) {
    std::fprintf(stderr, "%s\n", replay_read_message(argv[1], read).c_str());
    return 2;
  }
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

  std::printf("file: %s, %ju bytes, %zu moves, %zu checks, %u frames recorded\n", argv[1],
              static_cast<std::uintmax_t>(std::filesystem::file_size(argv[1])), replay.moves.size(), replay.checks.size(),
              replay.frames);
  std::printf("ending: %s\n", playback_end().status == PLAYBACK_SAME_ENDING ? "as recorded"
                                                                            : playback_end().difference.c_str());
  std::printf("start-up (window, settings, sound): %.0f ms\n", started - start);
  std::printf("playback: %zu frames in %.0f ms: %.0f frames per second (%.1fx the game's 25)\n", frame_ms.size(),
              played - started, frame_ms.size() * 1000.0 / (played - started),
              frame_ms.size() * 1000.0 / (played - started) / 25.0);
  print_distribution("frame time", frame_ms);
  std::printf("process CPU per frame: %.2f ms\n", cpu / frame_ms.size());
  FSOUND_Close();
  return playback_end().status;
}
