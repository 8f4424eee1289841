#pragma once
// Where the launcher keeps its profile list and starts the game. Portable: the list beside the
// launcher, the game in the launcher's working folder. Installed: both in the player's own
// folder, made on the first start.
#include <string>

struct LauncherFolders {
  std::string list_folder;  // the folder of profiles.cfg, ending in '/'; "" when there is none
  std::string game_folder;  // the game's working folder; "" for the launcher's own
  std::string problem;      // why nothing of the player's can be kept, to tell them; "" if all is well
};

// A folder in which no one, root included, can make a file: the kernel's process folder.
inline constexpr const char* NOTHING_WRITTEN_FOLDER = "/proc/";

// When the player's folder cannot be made there is no list file, and the game runs in
// NOTHING_WRITTEN_FOLDER: it reads no settings there and its save fails, so neither program
// writes anywhere else (not in the folder it was started from, not in the installation), and
// the player can still play.
LauncherFolders launcher_folders(const std::string& program_folder, bool installed);
