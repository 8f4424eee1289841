#include "platform/frame_clock.h"

#include <SDL2/SDL.h>

#include "platform/input_wait.h"
#include "platform/stop_signals.h"

namespace {

void (*game_idle)() = nullptr;
void (*stop_answer)() = nullptr;
void (*display_handler)() = nullptr;
bool redisplay_posted = false;
bool leaving = false;

// The game's idle while it has one, and otherwise (the window hidden, no frames) the one wait
// with no frame due. A stop signal ends either wait, and is answered once it is over.
void run_idle() {
  if (game_idle != nullptr) {
    game_idle();
  } else {
    wait_while_hidden();
  }
  if (stop_answer != nullptr && take_stop_request()) stop_answer();
}

int sdl_elapsed_ms() { return static_cast<int>(SDL_GetTicks()); }
// SDL's finer counter runs on the same monotonic clock as its milliseconds.
std::int64_t sdl_elapsed_us() {
  static const Uint64 start = SDL_GetPerformanceCounter();
  static const Uint64 per_second = SDL_GetPerformanceFrequency();
  const Uint64 ticks = SDL_GetPerformanceCounter() - start;
  return static_cast<std::int64_t>(ticks / per_second * 1000000 + ticks % per_second * 1000000 / per_second);
}
void sdl_post_redisplay() { redisplay_posted = true; }
void sdl_set_idle(void (*idle)()) { game_idle = idle; }

const FrameClock sdl_clock{sdl_elapsed_ms, sdl_elapsed_us, wait_for_input, sdl_post_redisplay, sdl_set_idle};

}  // namespace

Backend<FrameClock> frame_clock{sdl_clock};

void set_display_handler(void (*display)()) { display_handler = display; }

void answer_stop_signals(void (*answer)()) { stop_answer = answer; }

void run_event_loop() {
  leaving = false;
  while (!leaving) {
    take_pending_input();
    if (leaving) break;
    if (redisplay_posted && display_handler != nullptr) {
      redisplay_posted = false;
      display_handler();
      if (leaving) break;
    }
    run_idle();
  }
}

void leave_event_loop() { leaving = true; }
