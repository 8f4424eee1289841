// A bare SDL2 program: an OpenGL window that clears and swaps 25 times a second, waiting on its
// events between frames. Prints its CPU use per wall second and its resident and anonymous memory
// after the given number of seconds (default 10).

#include <GL/gl.h>
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "bench_common.h"

namespace {
constexpr Uint32 FRAME_MS = 40;
}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 1);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 800, 600,
                                        SDL_WINDOW_OPENGL);
  if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) return 1;
  SDL_GL_SetSwapInterval(0);
  const double start_wall = now_ms(), start_cpu = cpu_ms();
  Uint32 last = 0;
  while (now_ms() - start_wall < seconds * 1000) {
    const Uint32 t = SDL_GetTicks();
    SDL_Event event;
    if (last != 0 && t < last + FRAME_MS) {
      if (SDL_WaitEventTimeout(&event, static_cast<int>(last + FRAME_MS - t)) != 0) {
        while (SDL_PollEvent(&event) != 0) continue;
      }
      continue;
    }
    last = t;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
  }
  std::printf("bare SDL2: cpu %.1f %% of a core\n", 100.0 * (cpu_ms() - start_cpu) / (now_ms() - start_wall));
  std::printf("bare SDL2: resident memory %.1f MiB, anonymous %.1f MiB\n", resident_mib(), anonymous_mib());
  return 0;
}
