// Ends the real engine through each of its exits many times and counts the clean ends: main menu
// item 6 (status 1), the window closed (status 0), Y in a flight's quit prompt then item 6
// (status 1), a SIGTERM (status 0), and its X server gone (status 1, settings saved). Any other
// end is counted apart; a crash on the way out shows as 128 + its signal.
// Usage: build/bench/bench_exits [runs per exit]   (starts its own X servers)

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int DEADLINE_MS = 30000;

constexpr int NO_WINDOW = -2;
constexpr int NOT_SAVED = -3;

std::string outcome(int status) {
  if (status == NO_WINDOW) return "no window";
  if (status == NOT_SAVED) return "settings not saved";
  if (status == -1) return "still running at the deadline";
  return "status " + std::to_string(status);
}

struct Exit {
  const char* name;
  int expected_status;
  // Drives the game from its intro to its end.
  std::function<void(XServer&, ProgramRun&, const std::string&)> drive;
  // Each run on a server of its own, which the run ends.
  bool own_server = false;
};

void main_menu_item_6(ProgramRun& run, const std::string& window) {
  run.key_seen(window, "Escape");
  run.key("Up Return");
}

const Exit EXITS[] = {
    {"main menu item 6", 1, [](XServer&, ProgramRun& run, const std::string& w) { main_menu_item_6(run, w); }},
    {"window closed", 0, [](XServer&, ProgramRun& run, const std::string& w) { run.close_window(w); }},
    {"quit prompt Y, then item 6", 1,
     [](XServer&, ProgramRun& run, const std::string& w) {
       run.key_seen(w, "Escape");
       run.key_seen(w, "Return");
       run.key_seen(w, "Return", 10);
       run.key_seen(w, "Escape");
       run.key_seen(w, "y");
       run.key("Up Return");
     }},
    {"SIGTERM", 0, [](XServer&, ProgramRun& run, const std::string&) { kill(run.pid(), SIGTERM); }},
    {"X server gone", 1, [](XServer& x, ProgramRun&, const std::string&) { x.crash(); }, true},
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 100;
  XServer shared;
  int all_clean = 1;
  for (const Exit& exit : EXITS) {
    std::map<int, int> statuses;
    for (int i = 0; i < runs; ++i) {
      std::optional<XServer> own;
      XServer& x = exit.own_server ? own.emplace() : shared;
      EngineFolder dir;
      ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"});
      const std::string window = run.wait_for_window(GAME_TITLE, DEADLINE_MS);
      if (!window.empty()) {
        run.focus_window(window);
        exit.drive(x, run, window);
      }
      const int status = window.empty() ? NO_WINDOW : run.wait_exit(DEADLINE_MS);
      // A clean end leaves the settings behind.
      ++statuses[status == exit.expected_status && !dir.exists("settings.cfg") ? NOT_SAVED : status];
    }
    std::printf("%-28s clean %d of %d", exit.name, statuses[exit.expected_status], runs);
    for (const auto& [status, count] : statuses)
      if (status != exit.expected_status) std::printf("; %s: %d", outcome(status).c_str(), count);
    std::printf("\n");
    std::fflush(stdout);
    all_clean &= statuses[exit.expected_status] == runs;
  }
  return all_clean ? 0 : 1;
}
