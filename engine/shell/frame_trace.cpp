/*
 * Turns the game's state into one line of text per frame and writes it to a file. A trace is
 * opened from the environment or by path; write_line then numbers the lines from 1 and flushes
 * each one. A null file_ means no trace, and a failed open or write leaves it so.
 */
#include "shell/frame_trace.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "messages.h"
#include "safe_file.h"
#include "shell/presentation.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::ship;
using vya::stage;

FrameTrace frame_trace;

namespace {

constexpr const char* TRACE_VARIABLE = "VYA_TRACE";
// Far more than a line takes: every value is a bounded int but the energy, which has two decimals.
constexpr int LINE_MAX_BYTES = 512;

// The player's shots of this NAV: those that hit, those that left the screen, those still flying.
int shots_fired() {
  // Shots still flying count too: 3 hit, 2 missed and 1 active give 6.
  int flying = 0;
  for (int i = 0; i < MAX_PLAYER_SHOTS; ++i) flying += nav.player_shots[i].active == 1;
  return progress.shots_hit + progress.shots_missed + flying;
}

}  // namespace

std::string frame_trace_line(long frame) {
  char line[LINE_MAX_BYTES];
  std::snprintf(line, sizeof line,
                "frame=%ld game_state=%d screen_loaded=%d main_menu_item=%d settings_item=%d selected_ship=%d "
                "score=%d hull=%d gun_energy=%.2f shots_fired=%d nav_frame=%d enemies_left=%d game_over=%d "
                "flight_shots=%d flight_hits=%d controls_row=%d binding_wait=%d smooth_motion=%d",
                frame, run.game_state, run.screen_loaded, run.main_menu_item, run.settings_item, run.selected_ship,
                flight.score, ship.hull, ship.gun_energy, shots_fired(), stage.nav_frame, nav.enemies_left,
                flight.game_over, flight.shots_fired, flight.hits, run.controls_row, run.binding_wait,
                smooth_motion_on() ? 1 : 0);
  return line;
}

FrameTrace::~FrameTrace() { close(); }

void FrameTrace::open_from_environment() {
  const char* path = std::getenv(TRACE_VARIABLE);
  // An empty value counts as no trace, the same as an unset variable.
  if (path != nullptr && *path != '\0') open(path);
}

void FrameTrace::open(const char* path) {
  // An earlier trace ends here even if the new file then fails to open.
  close();
  FileOpen opened = open_regular_file_for_writing(path);
  if (opened.fd >= 0) {
    file_ = fdopen(opened.fd, "w");
    if (file_ == nullptr) {
      // errno is read before ::close, which may change it; with no stream to own the descriptor,
      // it must be closed here.
      opened.problem = std::strerror(errno);
      ::close(opened.fd);
    }
  }
  if (file_ == nullptr) {
    std::fprintf(stderr, "%s: frame trace %s not written: %s\n", program_name(), printable(path).c_str(),
                 opened.problem.c_str());
    return;
  }
  path_ = path;
  frame_ = 0;
}

void FrameTrace::write_line() {
  std::fprintf(file_, "%s\n", frame_trace_line(++frame_).c_str());
  // fprintf may only fill a buffer, so a full disk can show first at the flush.
  if (std::fflush(file_) == 0 && !std::ferror(file_)) return;
  std::fprintf(stderr, "%s: frame trace %s ended at frame %ld: %s\n", program_name(), printable(path_).c_str(),
               frame_, std::strerror(errno));
  // With file_ null again, after_frame skips later frames and the failure is reported once.
  close();
}

void FrameTrace::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}
