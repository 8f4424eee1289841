#pragma once
// One copy of a program per folder: a lock on a file of the folder, held until the process ends.
// The kernel lets it go however the process ends, so a crashed copy leaves nothing held and the
// next start goes ahead; the file itself stays, empty.
#include <string>

// The game's lock in its working folder, beside settings.cfg.
inline constexpr const char* GAME_LOCK_FILE = ".game.lock";
// The launcher's lock in the folder of its profile list.
inline constexpr const char* LAUNCHER_LOCK_FILE = ".launcher.lock";

enum class FolderLock {
  HELD,            // this process holds it (from now on, or already)
  HELD_ELSEWHERE,  // another process holds it
  UNAVAILABLE,     // no lock can be had there: no file can be made, or something else has its name
};

// Takes the lock at path (the file made if missing) for the rest of the process.
FolderLock hold_folder_lock(const std::string& path);
// Whether another process holds the lock at path now; nothing is held after the look.
bool folder_lock_held_elsewhere(const std::string& path);
