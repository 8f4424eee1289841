// Smooth motion against classic, side by side in one run, in the real engine's window:
//  1. In flight (NAV 1 as the game flies it, nobody steering) for some seconds (default 10) each:
//     classic, and smooth paced at 60 and at 144 pictures a second (VYA_PRESENT_HZ, the
//     presentation's aid for benchmarks) and at the display's own refresh: ticks and pictures
//     shown a second, CPU per second (of one core), and how late each tick started after it was
//     due (median, p99, max). Each runs in a process of its own, so its CPU is its own.
//  2. Latency, on a test clock (the frame clock hook: time moves only when the game waits, so the
//     figures are exact and repeatable): key presses at spread phases of the ticks and
//     presentations, and the time from each press to the first picture shown that shows its
//     effect: the ship one pixel column from where it stood (steering), a shot at the ship's nose
//     (fire). Median, p99 and mean, classic and smooth at 60 and 144; the rocks are taken out of
//     the flight so that only the keys move the ship, and its clock stopped so that it lasts.
//  3. The headless replay's ticks a second: bench_replay --headless on tests/replays/nav2-won.vyr.
// Usage (from build/dist): xvfb-run -a -s "-screen 0 1024x768x24" ../bench/bench_motion [seconds] [trials]
// Under a compositor whose swap waits for its refresh (SDL_VIDEODRIVER=wayland in a nested
// weston), the run at the display's refresh measures presentation with vsync.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "bench_common.h"
#include "persist/motion_option.h"
#include "platform/frame_clock.h"
#include "platform/keys.h"
#include "shell/entry.h"
#include "shell/frame_loop.h"
#include "shell/controls.h"
#include "shell/presentation.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::nav;
using vya::run;

namespace {

constexpr int PICTURE_W_PX = 800;
constexpr int SETTLE_TICKS = 40;  // the NAV set up and the HUD slid in before anything is measured

// ---- 1. In flight, in real time ----

struct FlightRun {
  double seconds = 10;
  bool entered = false;
  double start_ms = 0, start_cpu = 0;
  long start_ticks = 0, start_pictures = 0, ticks = 0;
  int seen_frame_time = 0;
  std::vector<double> late_ms;
};
FlightRun flight_run;

// The bench's clock: the standard one, with the milliseconds that decide the ticks counted from the
// same origin as the microseconds, so that a tick's lateness is exact.
int aligned_elapsed_ms() { return static_cast<int>(frame_clock.standard().elapsed_us() / 1000); }
FrameClock aligned_clock;

void flight_display() {
  FlightRun& f = flight_run;
  if (!f.entered) {
    f.entered = true;
    run.game_state = STATE_NAV1;
  }
  if (run.last_frame_time != f.seen_frame_time) {
    const double now_us = static_cast<double>(aligned_clock.elapsed_us());
    if (f.seen_frame_time != 0 && f.ticks > SETTLE_TICKS)
      f.late_ms.push_back((now_us - (f.seen_frame_time + FRAME_INTERVAL_MS) * 1000.0) / 1000.0);
    f.seen_frame_time = run.last_frame_time;
    ++f.ticks;
    if (f.ticks == SETTLE_TICKS) {
      f.start_ms = now_ms();
      f.start_cpu = cpu_ms();
      f.start_pictures = pictures_shown();
    }
  }
  on_display();
  if (f.ticks > SETTLE_TICKS && now_ms() - f.start_ms > f.seconds * 1000) {
    const double wall = now_ms() - f.start_ms;
    std::sort(f.late_ms.begin(), f.late_ms.end());
    const auto at = [&](double q) { return f.late_ms[static_cast<size_t>(q * (f.late_ms.size() - 1))]; };
    std::printf("%6.1f %9.1f %8.1f %%   %5.2f %5.2f %6.2f\n", (f.ticks - SETTLE_TICKS) * 1000.0 / wall,
                (pictures_shown() - f.start_pictures) * 1000.0 / wall, 100.0 * (cpu_ms() - f.start_cpu) / wall,
                at(0.5), at(0.99), f.late_ms.back());
    std::fflush(stdout);
    std::_Exit(0);
  }
}

int run_flight(const char* motion, int hz, double seconds) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (hz > 0) setenv("VYA_PRESENT_HZ", std::to_string(hz).c_str(), 1);
  flight_run.seconds = seconds;
  aligned_clock = frame_clock.standard();
  aligned_clock.elapsed_ms = aligned_elapsed_ms;
  frame_clock.use(&aligned_clock);
  open_engine("bench");
  set_motion(std::strcmp(motion, "classic") == 0 ? Motion::CLASSIC : Motion::SMOOTH);
  set_display_handler(flight_display);
  run_event_loop();
  return 0;
}

// ---- 2. Latency on a test clock ----

struct KeyAt {
  std::int64_t at_us;
  Key key;
  bool down;
  int trial;  // the press that starts a trial; -1 for a release
};

enum class Effect { STEER, FIRE };

struct Trial {
  Effect effect;
  std::int64_t pressed_us = -1;
  int column_before = 0;
  double delay_ms = -1;
};

struct LatencyRun {
  std::int64_t now_us = 1000000;
  std::deque<KeyAt> keys;
  std::vector<Trial> trials;
  int pending = -1;
  long seen_pictures = 0;
  bool rocks_gone = false;
};
LatencyRun latency;

int test_elapsed_ms() { return static_cast<int>(latency.now_us / 1000); }
std::int64_t test_elapsed_us() { return latency.now_us; }

const DrawItem* ship_in(const DrawList& list) {
  for (const DrawItem& item : list.items)
    if (item.tag == DrawTag{DrawObject::SHIP, 0}) return &item;
  return nullptr;
}

// The first pixel column a quad's left edge covers: pixel centres at or right of the edge.
int left_column(const DrawItem& quad) { return static_cast<int>(std::ceil(quad.corners[0].x * PICTURE_W_PX - 0.5)); }

// A press: its moment, and where the ship stood in the last picture before it.
void start_trial(int index) {
  LatencyRun& l = latency;
  Trial& trial = l.trials[index];
  trial.pressed_us = l.now_us;
  if (const DrawItem* ship = ship_in(last_shown_list())) trial.column_before = left_column(*ship);
  l.pending = index;
}

// The wait ends early for a key, as the real wait ends when input arrives.
void test_wait_us(int microseconds) {
  LatencyRun& l = latency;
  const std::int64_t until = l.now_us + std::max(microseconds, 1);
  if (l.keys.empty() || l.keys.front().at_us > until) {
    l.now_us = until;
    return;
  }
  const KeyAt key = l.keys.front();
  l.keys.pop_front();
  l.now_us = std::max(l.now_us, key.at_us);
  if (key.trial >= 0) start_trial(key.trial);
  on_keyboard_key({key.key, key.down, false});
}

FrameClock test_clock;

// A shot just fired stands at the ship's nose; the earlier ones have flown far above it.
bool shot_at_nose(const DrawList& list, const DrawItem& ship) {
  const double nose = ship.corners[2].y;
  for (const DrawItem& item : list.items)
    if (item.tag.object == DrawObject::PLAYER_SHOT && item.corners[0].y < nose + 0.045) return true;
  return false;
}

void look_at_picture() {
  LatencyRun& l = latency;
  const DrawList& list = last_shown_list();
  const DrawItem* ship = ship_in(list);
  if (ship == nullptr || l.pending < 0) return;
  Trial& trial = l.trials[l.pending];
  const bool shown = trial.effect == Effect::STEER ? left_column(*ship) != trial.column_before : shot_at_nose(list, *ship);
  if (!shown) return;
  trial.delay_ms = static_cast<double>(l.now_us - trial.pressed_us) / 1000.0;
  l.pending = -1;
}

void latency_display() {
  LatencyRun& l = latency;
  on_display();
  if (!l.rocks_gone && run.screen_loaded == 1 && in_flight(run.game_state)) {
    for (SpaceObject& rock : nav.enemies) rock.active = 0;
    vya::stage.nav_clock_running = 0;  // and the NAV never won, however many presses
    l.rocks_gone = true;
  }
  if (pictures_shown() != l.seen_pictures) {
      l.seen_pictures = pictures_shown();
    look_at_picture();
  }
  if (l.keys.empty() && l.pending < 0) leave_event_loop();
}

// A generator of its own, so the phases are the same every run.
std::uint32_t phase_state = 12345;
std::int64_t next_phase_us(std::int64_t span_us) {
  phase_state = phase_state * 1664525u + 1013904223u;
  return static_cast<std::int64_t>((phase_state >> 8) % static_cast<std::uint32_t>(span_us));
}

struct LatencyFigures {
  std::vector<double> steer, fire;
  int missed = 0;
};

LatencyFigures measure_latency(Motion motion, int hz, int trials) {
  LatencyRun& l = latency;
  if (hz > 0) setenv("VYA_PRESENT_HZ", std::to_string(hz).c_str(), 1);
  set_motion(motion);
  reset_to_main_menu();
  run.game_state = STATE_NAV1;
  // Every motion from the same moment of the ticks: a whole second, the first tick at once.
  l.now_us = (l.now_us / 1000000 + 1) * 1000000;
  run.last_frame_time = 0;
  run.selected_ship = SHIP_SARUNE;
  l.keys.clear();
  l.trials.clear();
  l.pending = -1;
  l.rocks_gone = false;
  l.seen_pictures = pictures_shown();
  phase_state = 12345;
  // The trials, one every 400 ms plus a phase anywhere in two ticks, after the flight settled:
  // steering right or left for 150 ms (by turns, so the ship stays on the screen), or one volley.
  std::int64_t at = l.now_us + SETTLE_TICKS * FRAME_INTERVAL_MS * 1000;
  for (int i = 0; i < trials; ++i) {
    at += 400000;
    const std::int64_t press = at + next_phase_us(2 * FRAME_INTERVAL_MS * 1000);
    const bool steer = i % 2 == 0;
    const Key key = steer ? (i % 4 == 0 ? Key::RIGHT : Key::LEFT) : Key::SPACE;
    l.trials.push_back({steer ? Effect::STEER : Effect::FIRE});
    l.keys.push_back({press, key, true, i});
    l.keys.push_back({press + (steer ? 150000 : 50000), key, false, -1});
  }
  run_event_loop();
  LatencyFigures figures;
  for (const Trial& trial : l.trials) {
    if (trial.delay_ms < 0) {
      ++figures.missed;
    } else {
      (trial.effect == Effect::STEER ? figures.steer : figures.fire).push_back(trial.delay_ms);
    }
  }
  return figures;
}

double mean_of(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / v.size();
}

void print_latency(const char* what, std::vector<double> v, double classic_mean) {
  std::sort(v.begin(), v.end());
  if (v.empty()) return;
  const auto at = [&](double q) { return v[static_cast<size_t>(q * (v.size() - 1))]; };
  const double mean = mean_of(v);
  std::printf("  %-22s n=%3zu median %5.1f  p99 %5.1f  mean %5.1f ms", what, v.size(), at(0.5), at(0.99), mean);
  if (classic_mean >= 0) std::printf("  (+%.1f ms, %.2f of a tick)", mean - classic_mean, (mean - classic_mean) / FRAME_INTERVAL_MS);
  std::printf("\n");
}

int run_latency(int trials) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("VYA_SEED", "1", 1);
  test_clock = frame_clock.standard();
  test_clock.elapsed_ms = test_elapsed_ms;
  test_clock.elapsed_us = test_elapsed_us;
  test_clock.wait_us = test_wait_us;
  frame_clock.use(&test_clock);
  open_engine("bench");
  set_display_handler(latency_display);
  const LatencyFigures classic = measure_latency(Motion::CLASSIC, 0, trials);
  const LatencyFigures at60 = measure_latency(Motion::SMOOTH, 60, trials);
  const LatencyFigures at144 = measure_latency(Motion::SMOOTH, 144, trials);
  std::printf("key to the first picture that shows it (test clock, %d presses each):\n", trials);
  print_latency("classic, steering", classic.steer, -1);
  print_latency("smooth 60, steering", at60.steer, mean_of(classic.steer));
  print_latency("smooth 144, steering", at144.steer, mean_of(classic.steer));
  print_latency("classic, fire", classic.fire, -1);
  print_latency("smooth 60, fire", at60.fire, mean_of(classic.fire));
  print_latency("smooth 144, fire", at144.fire, mean_of(classic.fire));
  std::vector<double> all_classic = classic.steer, all_60 = at60.steer, all_144 = at144.steer;
  all_classic.insert(all_classic.end(), classic.fire.begin(), classic.fire.end());
  all_60.insert(all_60.end(), at60.fire.begin(), at60.fire.end());
  all_144.insert(all_144.end(), at144.fire.begin(), at144.fire.end());
  print_latency("classic, all", all_classic, -1);
  print_latency("smooth 60, all", all_60, mean_of(all_classic));
  print_latency("smooth 144, all", all_144, mean_of(all_classic));
  const int missed = classic.missed + at60.missed + at144.missed;
  if (missed > 0) std::printf("  presses with no effect seen: %d\n", missed);
  return 0;
}

// ---- The run: each part in a process of its own ----

std::string self_path() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return "";
  path[n] = '\0';
  return path;
}

void run_child(const std::vector<std::string>& args) {
  std::fflush(stdout);
  const pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 5 && std::strcmp(argv[1], "--flight") == 0) return run_flight(argv[2], std::atoi(argv[3]), std::atof(argv[4]));
  if (argc >= 3 && std::strcmp(argv[1], "--latency") == 0) return run_latency(std::atoi(argv[2]));
  const std::string seconds = argc > 1 ? argv[1] : "10";
  const std::string trials = argc > 2 ? argv[2] : "200";
  const std::string self = self_path();
  std::printf("in flight, %s s each:\n", seconds.c_str());
  std::printf("%-28s %6s %9s %10s   %s\n", "", "ticks/s", "pictures/s", "cpu", "tick late ms: median p99 max");
  const struct {
    const char* label;
    const char* motion;
    const char* hz;
  } runs[] = {{"classic", "classic", "0"},
              {"smooth, paced at 60", "smooth", "60"},
              {"smooth, paced at 144", "smooth", "144"},
              {"smooth, display's refresh", "smooth", "0"}};
  for (const auto& r : runs) {
    std::printf("%-28s ", r.label);
    run_child({self, "--flight", r.motion, r.hz, seconds});
  }
  run_child({self, "--latency", trials});
  const std::string replay_bench = self.substr(0, self.rfind('/') + 1) + "bench_replay";
  std::printf("headless replay:\n");
  run_child({replay_bench, "--headless", std::string(VYA_SOURCE_DIR) + "/tests/replays/nav2-won.vyr"});
  return 0;
}
