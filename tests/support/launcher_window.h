#pragma once
// Driving the real launcher's window in an end-to-end run: its titles, where its controls are,
// and typing a profile into its input dialog.

#include <sys/types.h>

#include <map>
#include <string>
#include <vector>

#include "e2e.h"

inline constexpr const char* FORM_TITLE = "Veyrant Arcade Launcher";
inline constexpr const char* INPUT_TITLE = "New Profile";
inline constexpr const char* MESSAGE_TITLE = "VYA Launcher";
// Generous: the machine may be busy with other builds.
inline constexpr int FORM_TIMEOUT_MS = 20000;
// Centres of controls in the form's client area.
inline constexpr int LAUNCH_X = 180, LAUNCH_Y = 172;
inline constexpr int FIRST_ITEM_X = 120, FIRST_ITEM_Y = 95;

// Sanitizer builds: the font library's lifelong caches are not the launcher's leaks.
extern const std::map<std::string, std::string> VYA_ENV;

// Add, the name typed into the input dialog, Return; returns once the dialog is gone.
// Failures are reported as test failures.
void add_profile_in_launcher(ProgramRun& run, const std::string& form, const std::string& name);

// The processes the given one started, each with its state letter from /proc ('Z': ended and
// not yet collected).
struct ChildProcess {
  pid_t pid;
  char state;
};
std::vector<ChildProcess> child_processes(pid_t parent);
