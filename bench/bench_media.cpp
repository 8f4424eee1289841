// Screen-entry costs of the media layer, each of which must fit into one 40 ms frame:
// loading the largest texture set (the first NAV's 16 pictures) and playing the explosion
// effect (an MP3 read and decoded at the moment it plays). Then the songs: play_music on the main
// thread, any wait for the audio thread included, and the audio callback (the song's render and
// the whole mix), timed inside the callback, at a song start and in steady play.
// Run from anywhere under an X server: xvfb-run -a -s "-screen 0 1024x768x24" build/bench/bench_media
// An optional argument names the run folder (default: the build's dist folder).
#include <GL/gl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "bench_common.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/texture_sets.h"
#include "media/tga.h"
#include "persist/settings.h"
#include "platform/window.h"
#include "shell/screen_table.h"
#include "state/run.h"

// The sound device itself, so that its song callback can be timed from inside: the callback the
// device calls is this one, wrapped.
#include "platform/mixer_audio.cpp"
#include "media/sound_lib.h"

using vya::settings;

namespace {

constexpr int ROUNDS = 25;
constexpr int SONG_STARTS = 60;
constexpr int PLAY_BETWEEN_STARTS_MS = 250;
constexpr int STEADY_PLAY_MS = 10000;
// The callbacks after a song start that count as its start: the first renders its first notes.
constexpr int START_CALLBACKS = 2;
constexpr int MOST_CALLBACKS = 4096;
constexpr const char* SONGS[] = {MENU_SONG, STAGE_SONG, CREDITS_SONG};

template <typename Work>
void report(const char* what, Work work, int rounds = ROUNDS) {
  std::vector<double> ms;
  for (int round = 0; round < rounds; round++) {
    const double start = now_ms();
    work();
    ms.push_back(now_ms() - start);
  }
  std::printf("%s: first (cold) %.2f ms\n", what, ms.front());
  print_distribution(what, ms);
}

bool all_pictures_load(int state) {
  bool ok = true;
  for (const TextureFile& file : texture_set_files(texture_set_of(state))) {
    if (load_tga_texture(file.path, file.id) != TGA_LOADED) {
      std::fprintf(stderr, "cannot load %s\n", file.path);
      ok = false;
    }
  }
  return ok;
}

double thread_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

// Filled by the audio thread into storage made before it starts: the callback allocates nothing.
enum CallbackPhase { BETWEEN, SONG_START, STEADY };
struct CallbackTime {
  double wall_ms, cpu_ms;
  CallbackPhase phase;
};
CallbackTime callback_times[MOST_CALLBACKS];
std::atomic<int> callbacks_timed{0};
std::atomic<int> start_callbacks_left{0};
std::atomic<bool> timing{false};
std::atomic<bool> steady{false};

void SDLCALL timed_mix(void* data, Uint8* stream, int len) {
  const double wall = now_ms(), cpu = thread_cpu_ms();
  mix(data, stream, len);
  if (!timing) return;
  const int at = callbacks_timed.load();
  if (at >= MOST_CALLBACKS) return;
  CallbackPhase phase = steady ? STEADY : BETWEEN;
  if (start_callbacks_left > 0) {
    --start_callbacks_left;
    phase = SONG_START;
  }
  callback_times[at] = {now_ms() - wall, thread_cpu_ms() - cpu, phase};
  callbacks_timed = at + 1;
}

void report_callbacks(CallbackPhase phase, const char* what) {
  std::vector<double> wall, cpu;
  for (int i = 0; i < callbacks_timed; ++i) {
    if (callback_times[i].phase != phase) continue;
    wall.push_back(callback_times[i].wall_ms);
    cpu.push_back(callback_times[i].cpu_ms);
  }
  std::printf("audio callback, %s, wall:\n  ", what);
  print_distribution("render", wall);
  std::printf("audio callback, %s, its thread's cpu:\n  ", what);
  print_distribution("render", cpu);
}

void measure_songs() {
  settings.music_on = 1;
  settings.music_volume = 5;
  Mix_HookMusic(timed_mix, nullptr);
  std::vector<double> first_plays, starts, starts_cpu;
  timing = true;
  for (int start = 0; start < SONG_STARTS; ++start) {
    const double t0 = now_ms(), cpu0 = thread_cpu_ms();
    play_music(SONGS[start % std::size(SONGS)]);
    const bool first = start < static_cast<int>(std::size(SONGS));
    (first ? first_plays : starts).push_back(now_ms() - t0);
    if (!first) starts_cpu.push_back(thread_cpu_ms() - cpu0);
    start_callbacks_left = START_CALLBACKS;
    std::this_thread::sleep_for(std::chrono::milliseconds(PLAY_BETWEEN_STARTS_MS));
  }
  print_distribution("play_music, each song's first play", first_plays);
  print_distribution("play_music, later plays", starts);
  print_distribution("play_music, later plays, the main thread's cpu", starts_cpu);
  report_callbacks(SONG_START, "the first two after a song start");
  // The last song plays on alone.
  std::this_thread::sleep_for(std::chrono::milliseconds(PLAY_BETWEEN_STARTS_MS));
  steady = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(STEADY_PLAY_MS));
  timing = false;
  report_callbacks(STEADY, "steady play");
}

}  // namespace

int main(int argc, char** argv) {
  const char* run_folder = argc > 1 ? argv[1] : VYA_DIST_DIR;
  if (chdir(run_folder) != 0) {
    std::fprintf(stderr, "no run folder %s\n", run_folder);
    return 1;
  }
  if (!open_window("bench_media", 800, 600, false)) return 1;
  std::atexit(close_window);

  if (!all_pictures_load(STATE_NAV1)) return 1;
  std::printf("first NAV texture set: %zu pictures\n", texture_set_files(NAV1_SET).size());
  report("load_texture_set(STATE_NAV1)", [] {
    load_texture_set(NAV1_SET);
    glFinish();
  });

  if (access(EXPLOSION_SOUND, R_OK) != 0) {
    std::fprintf(stderr, "cannot read %s\n", EXPLOSION_SOUND);
    return 1;
  }
  // Without a sound device the effect would not be decoded at all; mix into nothing instead.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  FSOUND_SetOutput(FSOUND_OUTPUT_DSOUND);
  FSOUND_SetDriver(0);
  if (!FSOUND_Init(44100, 32, 0)) return 1;
  FSOUND_SetMixer(FSOUND_MIXER_QUALITY_AUTODETECT);
  settings.sfx_on = 1;
  settings.sfx_volume = 5;
  report("play_sound(EXPLOSION_SOUND)", [] { play_sound(EXPLOSION_SOUND); });
  measure_songs();
  reset_audio_state();
  FSOUND_Close();
  return 0;
}
