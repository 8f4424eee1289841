// The cost of the command point: each tick of a flight flown headless (no window, GL or sound), the
// keys noted meanwhile becoming the tick's moves through the bindings, the recorder noting them and
// its checksum every 25 ticks, timed apart from the rest of the tick. A busy player: fire tapped
// every other tick, steering pressed and let go by turns, a gun switch now and then.
// Usage (from a scratch folder: the recorder writes replays/ there): bench_commands [ticks]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_common.h"
#include "shell/controls.h"
#include "shell/entry.h"
#include "shell/flight_recorder.h"
#include "shell/keys.h"
#include "shell/tick.h"
#include "shell/tick_command.h"
#include "state/run.h"
#include "state/ship.h"

namespace {

constexpr int DEFAULT_TICKS = 100000;
constexpr int FIRE_EVERY = 2, STEER_EVERY = 3, SWITCH_EVERY = 50;

void tap(Key key) {
  control_key(key, true);
  control_key(key, false);
}

// What a busy player's keys do between two ticks.
void press_keys(int tick) {
  if (tick % FIRE_EVERY == 0) tap(Key::SPACE);
  if (tick % STEER_EVERY == 0) control_key((tick / STEER_EVERY) % 2 ? Key::LEFT : Key::RIGHT, true);
  if (tick % STEER_EVERY == 1) control_key((tick / STEER_EVERY) % 2 ? Key::LEFT : Key::RIGHT, false);
  if (tick % SWITCH_EVERY == 0) tap(Key::G);
}

// The ship kept alive and the NAV kept going, so every tick is a flight's.
void keep_flying() {
  vya::ship.hull = vya::ship.hull_max;
  if (vya::run.game_state == STATE_MAIN_MENU) {
    take_move({Action::CONFIRM, true});
    take_move({Action::CONFIRM, true});
  }
}

void print_us(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[static_cast<std::size_t>(q * (ms.size() - 1))] * 1000.0; };
  std::printf("%s: median %.2f us, p99 %.2f us, max %.0f us\n", what, at(0.5), at(0.99), ms.back() * 1000.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::atoi(argv[1]) : DEFAULT_TICKS;
  setenv("VYA_SEED", "7", 0);
  open_headless_engine("Ace");
  start_recorder();
  take_move({Action::BACK, true});  // the intro
  keep_flying();
  std::vector<double> command_ms, tick_ms;
  command_ms.reserve(ticks);
  tick_ms.reserve(ticks);
  for (int tick = 0; tick < ticks; ++tick) {
    press_keys(tick);
    const double t0 = now_ms();
    take_tick_command();
    const double t1 = now_ms();
    run_tick_screens(nullptr);
    const double t2 = now_ms();
    command_ms.push_back(t1 - t0);
    tick_ms.push_back(t2 - t0);
    keep_flying();
  }
  double command_total = 0, tick_total = 0;
  for (double ms : command_ms) command_total += ms;
  for (double ms : tick_ms) tick_total += ms;
  std::printf("%d ticks of a flight, headless\n", ticks);
  print_us("command point", command_ms);
  print_us("whole tick", tick_ms);
  std::printf("command point: %.2f us a tick on average, %.2f %% of the headless tick\n",
              command_total * 1000.0 / ticks, 100.0 * command_total / tick_total);
  return 0;
}
