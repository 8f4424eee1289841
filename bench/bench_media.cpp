// Screen-entry costs of the media layer, each of which must fit into one 40 ms frame:
// loading the largest texture set (the first NAV's 16 pictures) and playing the explosion
// effect (an MP3 read and decoded at the moment it plays). Also times starting a screen's song.
// Run from anywhere under an X server: xvfb-run -a -s "-screen 0 1024x768x24" build/bench/bench_media
// An optional argument names the run folder (default: the build's dist folder).
#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_common.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/sound_lib.h"
#include "media/texture_sets.h"
#include "media/tga.h"
#include "persist/settings.h"
#include "shell/game_state.h"

namespace {

constexpr int ROUNDS = 25;
constexpr int SONG_ROUNDS = 200;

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
  for (const TextureFile& file : texture_set_files(state)) {
    if (load_tga_texture(file.path, file.id) != TGA_LOADED) {
      std::fprintf(stderr, "cannot load %s\n", file.path);
      ok = false;
    }
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const char* run_folder = argc > 1 ? argv[1] : VYA_DIST_DIR;
  if (chdir(run_folder) != 0) {
    std::fprintf(stderr, "no run folder %s\n", run_folder);
    return 1;
  }
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
  glutInitWindowSize(800, 600);
  glutCreateWindow("bench_media");

  if (!all_pictures_load(STATE_NAV1)) return 1;
  std::printf("first NAV texture set: %zu pictures\n", texture_set_files(STATE_NAV1).size());
  report("load_texture_set(STATE_NAV1)", [] {
    load_texture_set(STATE_NAV1);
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
  FSOUND_Init(44100, 32, 0);
  FSOUND_SetMixer(FSOUND_MIXER_QUALITY_AUTODETECT);
  sfx_on = 1;
  sfx_volume = 5;
  report("play_sound(EXPLOSION_SOUND)", [] { play_sound(EXPLOSION_SOUND); });
  // Happens in a screen's first frame as well, and again whenever music is switched back on.
  music_on = 1;
  music_volume = 5;
  report("play_music(MENU_SONG)", [] { play_music(MENU_SONG); }, SONG_ROUNDS);
  reset_audio_state();
  FSOUND_Close();
  return 0;
}
