#pragma once
// The engine's frame trace (VYA_TRACE) as a test reads it while the game runs: the file followed
// as it grows, its latest whole line parsed.

#include <climits>
#include <limits>
#include <string>

// A value no line has given yet, which no test waits for.
constexpr int UNTRACED = INT_MIN;

// One frame's line: the values a test waits on.
struct TracedFrame {
  long frame = UNTRACED;
  int game_state = UNTRACED;
  int screen_loaded = UNTRACED;
  int main_menu_item = UNTRACED;
  int settings_item = UNTRACED;
  int selected_ship = UNTRACED;
  int score = UNTRACED;
  int hull = UNTRACED;
  double gun_energy = std::numeric_limits<double>::quiet_NaN();
  // The player's shots of this NAV: hit, missed and still flying.
  int shots_fired = UNTRACED;
  int nav_frame = UNTRACED;
  int enemies_left = UNTRACED;
  int game_over = UNTRACED;
  // The player's shots of the whole flight: fired, and hits.
  int flight_shots = UNTRACED;
  int flight_hits = UNTRACED;
  int controls_row = UNTRACED;
  int binding_wait = UNTRACED;
  int smooth_motion = UNTRACED;
};

// Throws std::runtime_error for a line without one of the keys or with a value that is no number.
TracedFrame parse_traced_frame(const std::string& line);

class TraceFollower {
 public:
  explicit TraceFollower(std::string path) : path_(std::move(path)) {}
  // The last frame written so far: the whole lines added since the last call are read, a line
  // still being written is kept for later. UNTRACED until the first line.
  const TracedFrame& latest();

 private:
  std::string path_;
  long long offset_ = 0;
  std::string partial_;
  TracedFrame latest_;
};
