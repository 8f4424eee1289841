// Gamepad input through the engine's real start-up and idle wait, on the main menu with music off:
// CPU per wall second without a pad and with one plugged in (and left alone), then the delay from
// a virtual pad's d-pad press, made by another thread at random moments like a player's, to the
// game's key callback (seen as the menu cursor moving). Presses that came while a frame was
// being drawn are reported apart: they wait for the frame.
// Usage (from build/dist): ../bench/bench_pad [seconds per CPU phase] [presses]

#include <SDL2/SDL.h>

#include <atomic>
#include <cstdlib>
#include <random>
#include <thread>

#include "bench_common.h"
#include "media/audio.h"
#include "persist/settings.h"
#include "platform/frame_clock.h"
#include "platform/input_wait.h"
#include "shell/entry.h"
#include "shell/frame_loop.h"
#include "state/run.h"

using vya::run;
using vya::settings;

namespace {

enum Phase { WARM_UP, WITHOUT_PAD, WITH_PAD, PRESSES };

double phase_seconds = 10, warm_up_seconds = 2;
int press_count = 400;
Phase phase = WARM_UP;
double phase_wall = 0, phase_cpu = 0;
SDL_Joystick* pad = nullptr;
int cursor_seen = 0;
std::vector<double> delays_between_frames, delays_during_frames;

std::atomic<bool> in_frame{false};
std::atomic<double> pressed_at{0};
std::atomic<bool> press_was_in_frame{false};
std::atomic<bool> press_seen{true};
std::atomic<bool> stop_pressing{false};

void wait_until(const std::atomic<bool>& done) {
  while (!done && !stop_pressing) std::this_thread::sleep_for(std::chrono::microseconds(200));
}

// A virtual pad holds only its present state, so a release is left until the game's pump has read
// it (a real pad's events queue up and none is lost).
void release_and_let_the_game_read_it() {
  SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 0);
  while (SDL_JoystickGetButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN) != 0 && !stop_pressing) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Presses d-pad down at a random moment after the last press was seen, then releases it.
void press_at_random_moments() {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> gap_us(5000, 45000);
  while (!stop_pressing) {
    wait_until(press_seen);
    release_and_let_the_game_read_it();
    std::this_thread::sleep_for(std::chrono::microseconds(gap_us(rng)));
    press_seen = false;
    press_was_in_frame = in_frame.load();
    pressed_at = now_ms();
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
  }
}

double cpu_share() { return 100.0 * (cpu_ms() - phase_cpu) / (now_ms() - phase_wall); }

void enter_phase(Phase next) {
  phase = next;
  phase_wall = now_ms();
  phase_cpu = cpu_ms();
}

void attach_pad() {
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  pad = SDL_JoystickOpen(index);
  // A virtual trigger rests at the middle of its raw range; a real one rests released.
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
}

void finish(std::thread& presser) {
  stop_pressing = true;
  presser.join();
  print_distribution("pad press to key callback, between frames", delays_between_frames);
  print_distribution("pad press to key callback, press during a frame", delays_during_frames);
  std::exit(0);
}

// The press is seen as soon as the idle wait that pumped the pad returns.
void watch_presses(std::thread& presser) {
  if (run.main_menu_item == cursor_seen) return;
  cursor_seen = run.main_menu_item;
  (press_was_in_frame ? delays_during_frames : delays_between_frames).push_back(now_ms() - pressed_at);
  press_seen = true;
  if (static_cast<int>(delays_between_frames.size() + delays_during_frames.size()) >= press_count) finish(presser);
}

void timed_idle() {
  static std::thread presser;
  on_idle();
  const double elapsed = (now_ms() - phase_wall) / 1000.0;
  switch (phase) {
    case WARM_UP:
      if (elapsed > warm_up_seconds) enter_phase(WITHOUT_PAD);
      break;
    case WITHOUT_PAD:
      if (elapsed < phase_seconds) break;
      std::printf("engine, no pad: cpu %.2f %% of a core\n", cpu_share());
      attach_pad();
      enter_phase(WITH_PAD);
      break;
    case WITH_PAD:
      if (elapsed < phase_seconds) break;
      std::printf("engine, pad plugged in and idle: cpu %.2f %% of a core\n", cpu_share());
      cursor_seen = run.main_menu_item;
      presser = std::thread(press_at_random_moments);
      enter_phase(PRESSES);
      break;
    case PRESSES:
      watch_presses(presser);
      break;
  }
}

void timed_frame() {
  in_frame = true;
  if (run.game_state == STATE_INTRO) run.game_state = STATE_MAIN_MENU;
  display_frame();
  in_frame = false;
}

void on_bench_visibility(bool visible) { frame_clock->set_idle(visible ? timed_idle : nullptr); }

}  // namespace

int main(int argc, char** argv) {
  setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc > 1) phase_seconds = std::atof(argv[1]);
  if (argc > 2) press_count = std::atoi(argv[2]);
  start_engine("bench");
  settings.music_on = 0;
  set_display_handler(timed_frame);
  set_visibility_handler(on_bench_visibility);
  on_bench_visibility(true);
  enter_phase(WARM_UP);
  run_event_loop();
}
