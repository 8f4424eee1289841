// Key presses sent to the real engine's window through XTest, as a player taps a key every 100, 40
// and 20 ms (each held 10 ms, or half the interval when shorter): presses lost (or doubled) on the
// way, the delay from sending the press to its keyboard callback (median, 99th percentile, maximum;
// presses sent between frames apart from those sent while a frame was drawn), and the engine's
// CPU per wall second with no keys and under each rate. The presses come from a child process with
// its own display connection, so the engine's process and its CPU are the game's alone.
// Usage (from build/dist, under xvfb-run): ../bench/bench_key_delivery [presses per rate] [menu|flight|bare]
// The menu takes Down; a flight takes space (the fighter kept alive). The game's music plays as a
// player hears it: into SDL's dummy device unless SDL_AUDIODRIVER names another, so its synthesis
// runs beside the presses even on a machine without a sound card. The yardstick, bare, is a
// plain X client that only waits for the presses: the delay this machine gives at best.

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <thread>

#include "bench_common.h"
#include "craft/player_ship.h"
#include "persist/settings.h"
#include "platform/frame_clock.h"
#include "platform/input_wait.h"
#include "shell/controls.h"
#include "shell/entry.h"
#include "shell/frame_loop.h"
#include "shell/keys.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::run;
using vya::settings;
using vya::ship;

namespace {

constexpr int RATE_COUNT = 3;
constexpr int INTERVAL_MS[RATE_COUNT] = {100, 40, 20};
constexpr int MAX_HOLD_MS = 10;
// A press sent between frames should reach its callback within this.
constexpr double GOAL_DELAY_MS = 2.0;
constexpr int DEFAULT_PRESSES = 1000;
constexpr int MAX_PRESSES = 5000;
constexpr int IDLE_SECONDS = 10;
// Time for the game to take its first frames and the focus before anything is measured, and for
// the last presses of a rate to arrive.
constexpr int SETTLE_MS = 2000;
constexpr int LAST_PRESS_SETTLE_MS = 200;

// Phases the sender steps through; the game measures each.
enum Phase { PHASE_STARTING = 0, PHASE_IDLE = 1, PHASE_RATE = 2, PHASE_DONE = PHASE_RATE + RATE_COUNT };

// Shared by the game and the sender process.
struct Shared {
  std::atomic<unsigned long> window;
  std::atomic<int> phase;
  double sent_ms[RATE_COUNT][MAX_PRESSES];
};
Shared* shared = nullptr;

int presses = DEFAULT_PRESSES;
bool flight = false;
const char* measured = "main menu (Down)";
constexpr int BARE_POLL_MS = 10;
pid_t sender = -1;

// The game's side.
std::vector<double> reached_ms[RATE_COUNT];
std::vector<std::pair<double, double>> frames_ms;
double phase_wall[PHASE_DONE + 1], phase_cpu[PHASE_DONE + 1];
int seen_phase = PHASE_STARTING;

void sleep_until_ms(double t) {
  const double wait = t - now_ms();
  if (wait > 0) std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(wait * 1000)));
}

void send_presses(Display* d, KeyCode key, int rate) {
  const int interval = INTERVAL_MS[rate];
  const int hold = std::min(MAX_HOLD_MS, interval / 2);
  const double start = now_ms() + interval;
  for (int k = 0; k < presses; k++) {
    const double at = start + static_cast<double>(k) * interval;
    sleep_until_ms(at);
    shared->sent_ms[rate][k] = now_ms();
    XTestFakeKeyEvent(d, key, True, CurrentTime);
    XFlush(d);
    sleep_until_ms(at + hold);
    XTestFakeKeyEvent(d, key, False, CurrentTime);
    XFlush(d);
  }
  sleep_until_ms(start + static_cast<double>(presses) * interval + LAST_PRESS_SETTLE_MS);
}

// The sender: focus on the game's window, a quiet spell, then the presses at each rate.
[[noreturn]] void run_sender() {
  while (shared->window == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) _exit(1);
  XSetInputFocus(d, shared->window, RevertToParent, CurrentTime);
  XSync(d, False);
  std::this_thread::sleep_for(std::chrono::milliseconds(SETTLE_MS));
  const KeyCode key = XKeysymToKeycode(d, flight ? XK_space : XK_Down);
  shared->phase = PHASE_IDLE;
  std::this_thread::sleep_for(std::chrono::seconds(IDLE_SECONDS));
  for (int rate = 0; rate < RATE_COUNT; rate++) {
    shared->phase = PHASE_RATE + rate;
    send_presses(d, key, rate);
  }
  shared->phase = PHASE_DONE;
  XCloseDisplay(d);
  _exit(0);
}

void reached() {
  const int phase = shared->phase;
  if (phase >= PHASE_RATE && phase < PHASE_DONE) reached_ms[phase - PHASE_RATE].push_back(now_ms());
}

void timed_key(const KeyEvent& event) {
  if (event.down && event.key == (flight ? Key::SPACE : Key::DOWN)) reached();
  on_keyboard_key(event);
}

bool during_a_frame(double t) {
  for (const auto& [start, end] : frames_ms) {
    if (t >= start && t <= end) return true;
  }
  return false;
}

void cpu_line(const char* what, int phase) {
  const double wall = phase_wall[phase + 1] - phase_wall[phase];
  std::printf("%s: cpu %.1f %% of a core\n", what, 100.0 * (phase_cpu[phase + 1] - phase_cpu[phase]) / wall);
}

void report_rate(int rate) {
  const std::vector<double>& got = reached_ms[rate];
  const int lost = presses - static_cast<int>(got.size());
  std::printf("every %d ms: %d presses sent, %zu reached the game (%d lost, %d doubled)\n", INTERVAL_MS[rate],
              presses, got.size(), lost > 0 ? lost : 0, lost < 0 ? -lost : 0);
  cpu_line("  engine", PHASE_RATE + rate);
  // With every press there, the k-th callback is the k-th press. Otherwise each callback is paired
  // with the last press sent before it, which is right while delays stay under the interval.
  if (lost != 0) std::printf("  (presses were lost: each callback paired with the last press sent before it)\n");
  std::vector<double> between, during;
  const double* sent_ms = shared->sent_ms[rate];
  const size_t sent_count = static_cast<size_t>(presses);
  size_t press = 0;
  for (size_t k = 0; k < got.size() && k < sent_count; k++) {
    if (lost == 0) {
      press = k;
    } else {
      while (press + 1 < sent_count && sent_ms[press + 1] <= got[k]) ++press;
    }
    (during_a_frame(sent_ms[press]) ? during : between).push_back(got[k] - sent_ms[press]);
  }
  print_distribution("  delay, sent between frames", between);
  print_distribution("  delay, sent while a frame was drawn", during);
  const auto within = std::count_if(between.begin(), between.end(), [](double d) { return d < GOAL_DELAY_MS; });
  if (!between.empty())
    std::printf("  sent between frames, reached within %.0f ms: %.1f %%\n", GOAL_DELAY_MS,
                100.0 * static_cast<double>(within) / static_cast<double>(between.size()));
}

void report_and_exit() {
  waitpid(sender, nullptr, 0);
  std::printf("%s, %d presses a rate\n", measured, presses);
  cpu_line("no keys", PHASE_IDLE);
  for (int rate = 0; rate < RATE_COUNT; rate++) report_rate(rate);
  std::exit(0);
}

// Marks the phase changes the sender made since the last frame.
void note_phase() {
  const int phase = shared->phase;
  while (seen_phase < phase) {
    ++seen_phase;
    phase_wall[seen_phase] = now_ms();
    phase_cpu[seen_phase] = cpu_ms();
  }
}

void timed_frame() {
  if (shared->window == 0) {
    shared->window = glXGetCurrentDrawable();
    run.game_state = flight ? STATE_NAV1 : STATE_MAIN_MENU;
  }
  note_phase();
  if (seen_phase == PHASE_DONE) report_and_exit();
  if (flight) {
    for (int side = 0; side < SIDE_COUNT; side++) ship.shield[side] = ship.shield_max[side];
    ship.hull = ship.hull_max;
  }
  const double start = now_ms();
  display_frame();
  frames_ms.emplace_back(start, now_ms());
}

// The yardstick: a window and a loop that waits on the display connection for the presses.
[[noreturn]] void run_bare_client() {
  Display* d = XOpenDisplay(nullptr);
  if (d == nullptr) std::exit(1);
  const Window window = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 800, 600, 0, 0, 0);
  XSelectInput(d, window, KeyPressMask | ExposureMask);
  XMapWindow(d, window);
  pollfd connection{ConnectionNumber(d), POLLIN, 0};
  for (;;) {
    while (XPending(d) > 0) {
      XEvent event;
      XNextEvent(d, &event);
      if (event.type == Expose) shared->window = window;
      if (event.type == KeyPress) reached();
    }
    note_phase();
    if (seen_phase == PHASE_DONE) report_and_exit();
    poll(&connection, 1, BARE_POLL_MS);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) presses = std::min(std::max(std::atoi(argv[1]), 1), MAX_PRESSES);
  flight = argc > 2 && std::string(argv[2]) == "flight";
  void* memory = mmap(nullptr, sizeof(Shared), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return 1;
  shared = new (memory) Shared{};
  const bool bare = argc > 2 && std::string(argv[2]) == "bare";
  if (flight) measured = "flight (space)";
  if (bare) measured = "bare X client (Down)";
  sender = fork();
  if (sender == 0) run_sender();
  if (bare) run_bare_client();
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  start_engine("bench");
  settings.music_on = 1;
  set_key_handler(timed_key);
  set_display_handler(timed_frame);
  run_event_loop();
}
