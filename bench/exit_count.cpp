// Ends the real engine through each of its exits many times and counts the clean ends: main menu
// item 6 (status 1), the window closed (status 0), Y in a flight's quit prompt then item 6
// (status 1), and a SIGTERM (status 0). Any other end is counted apart; a crash on the way out
// shows as 128 + its signal.
// Usage: build/bench/bench_exits [runs per exit]   (starts its own X server)

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int DEADLINE_MS = 30000;

struct Exit {
  const char* name;
  int expected_status;
  // Drives the game from its intro to its end.
  std::function<void(const XServer&, ProgramRun&, const std::string&)> drive;
};

void main_menu_item_6(ProgramRun& run, const std::string& window) {
  run.key_seen(window, "Escape");
  run.key("Up Return");
}

const Exit EXITS[] = {
    {"main menu item 6", 1, [](const XServer&, ProgramRun& run, const std::string& w) { main_menu_item_6(run, w); }},
    {"window closed", 0, [](const XServer&, ProgramRun& run, const std::string& w) { run.close_window(w); }},
    {"quit prompt Y, then item 6", 1,
     [](const XServer&, ProgramRun& run, const std::string& w) {
       run.key_seen(w, "Escape");
       run.key_seen(w, "Return");
       run.key_seen(w, "Return", 10);
       run.key_seen(w, "Escape");
       run.key_seen(w, "y");
       run.key("Up Return");
     }},
    {"SIGTERM", 0, [](const XServer&, ProgramRun& run, const std::string&) { kill(run.pid(), SIGTERM); }},
};

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::atoi(argv[1]) : 100;
  XServer x;
  int all_clean = 1;
  for (const Exit& exit : EXITS) {
    std::map<int, int> statuses;
    for (int i = 0; i < runs; ++i) {
      EngineFolder dir;
      ProgramRun run(x, dir.path(), dir.engine_path(), {"Ace"});
      const std::string window = run.wait_for_window(GAME_TITLE, DEADLINE_MS);
      if (!window.empty()) {
        run.focus_window(window);
        exit.drive(x, run, window);
      }
      ++statuses[window.empty() ? -2 : run.wait_exit(DEADLINE_MS)];
    }
    std::printf("%-28s clean %d of %d", exit.name, statuses[exit.expected_status], runs);
    for (const auto& [status, count] : statuses)
      if (status != exit.expected_status) std::printf("; status %d: %d", status, count);
    std::printf("\n");
    std::fflush(stdout);
    all_clean &= statuses[exit.expected_status] == runs;
  }
  return all_clean ? 0 : 1;
}
