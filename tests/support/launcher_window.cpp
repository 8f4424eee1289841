/*
 * Types a new profile through the launcher's input dialog and lists a process's children by
 * scanning /proc for matching parent ids.
 */
#include "launcher_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

const std::map<std::string, std::string> VYA_ENV = {
    {"LSAN_OPTIONS", "suppressions=" VYA_SOURCE_DIR "/tests/support/system_lsan.supp"}};

void add_profile_in_launcher(ProgramRun& run, const std::string& form, const std::string& name) {
  run.focus_window(form);
  run.key("alt+a");
  const std::string input = run.wait_for_window(INPUT_TITLE);
  ASSERT_NE(input, "");
  run.type(name);
  run.key("Return");
  // The inner timeout of 0 makes one search per poll, so the outer 5000 ms sets the limit.
  ASSERT_TRUE(wait_until(5000, [&] { return run.wait_for_window(INPUT_TITLE, 0).empty(); }));
}

std::vector<ChildProcess> child_processes(pid_t parent) {
  std::vector<ChildProcess> children;
  std::error_code error;
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator("/proc", error)) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // The program name in parentheses may itself hold spaces or brackets, so fields are read after
    // the last one: 12 (a) b) S 7 gives S and 7.
    std::istringstream rest(line.substr(line.rfind(')') + 1));
    char state = 0;
    pid_t ppid = 0;
    rest >> state >> ppid;
    if (ppid == parent) children.push_back({std::stoi(entry.path().filename().string()), state});
  }
  return children;
}
