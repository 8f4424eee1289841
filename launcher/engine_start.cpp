/*
 * Starts engine processes without waiting for them and remembers their ids. launch_engine returns
 * 0 and records the id, or returns the error number; each call of reap_engines drops those that
 * have ended and returns how many remain.
 */
#include "engine_start.h"

#include <cerrno>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

static std::vector<pid_t> running_engines;

bool file_exists(const std::string& name) {
  struct stat info;
  return stat(name.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

int launch_engine(const std::string& path, const std::string& name, const std::string& folder) {
  std::string arg0 = path;
  std::string arg1 = name;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  int error = folder.empty() ? 0 : posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  if (error == 0) error = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error == 0) running_engines.push_back(pid);
  return error;
}

int reap_engines() {
  std::erase_if(running_engines, [](pid_t pid) {
    int status = 0;
    pid_t done = waitpid(pid, &status, WNOHANG);
    // ECHILD means there is no such child left to wait for, so its id is dropped too.
    return done == pid || (done < 0 && errno == ECHILD);
  });
  return int(running_engines.size());
}

// Forgets the ids only; the processes run on.
void reset_engine_start() { running_engines.clear(); }
