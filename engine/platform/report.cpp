/*
 * Prints a failure on standard error the first time its what and name come up, and finds out why a
 * path cannot be read.
 */
#include "platform/report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "messages.h"

namespace {
std::set<std::string> reported;
}  // namespace

void report_once(const char* what, const std::string& name, const char* outcome, const std::string& reason) {
  // Outcome and reason are not in the key, so a repeat with another reason stays silent.
  if (!reported.insert(std::string(what) + '\n' + name).second) return;
  std::fprintf(stderr, "%s: %s %s %s: %s\n", program_name(), what, printable(name).c_str(), outcome,
               printable(reason).c_str());
}

void forget_reports() { reported.clear(); }

std::string unreadable_reason(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (!S_ISREG(st.st_mode)) return "not a regular file";
  if (access(path.c_str(), R_OK) != 0) return std::strerror(errno);
  // Reached when type and permission pass, so no system reason is at hand.
  return "unreadable";
}
