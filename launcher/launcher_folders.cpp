/*
 * Picks the folders for the profile list and the game, and words the warning shown when the
 * player's own folder cannot be had.
 */
#include "launcher_folders.h"

#include <cstring>

#include "install_layout.h"

static const char* const MSG_NOTHING_KEPT = "Your profiles, settings and highscores cannot be kept: ";
static const char* const MSG_NO_FOLDER_NAMED =
    "neither XDG_DATA_HOME nor HOME is set to the full path of a folder.";
static const char* const MSG_FOLDER_NOT_MADE_BEFORE = "the folder \"";
static const char* const MSG_FOLDER_NOT_MADE_AFTER = "\" could not be made (";
static const char* const MSG_PLAY_ANYWAY =
    "\n\nYou can still play, but nothing is saved: profiles last until the launcher closes, "
    "settings and highscores until the game ends.";

// An empty path means no usable folder was named; otherwise error holds the errno to put in words.
static std::string folder_problem(const PlayerFolder& folder) {
  const std::string why = folder.path.empty()
                              ? MSG_NO_FOLDER_NAMED
                              : MSG_FOLDER_NOT_MADE_BEFORE + folder.path + MSG_FOLDER_NOT_MADE_AFTER +
                                    std::strerror(folder.error) + ").";
  return MSG_NOTHING_KEPT + why + MSG_PLAY_ANYWAY;
}

LauncherFolders launcher_folders(const std::string& program_folder, bool installed) {
  if (!installed) return {program_folder, "", ""};
  const PlayerFolder player = make_player_folder();
  // A path alone is not enough: with an error set the folder could not be made, and the empty list
  // folder returned below leaves the form without a lock or list file.
  if (!player.path.empty() && player.error == 0) return {player.path, player.path, ""};
  return {"", NOTHING_WRITTEN_FOLDER, folder_problem(player)};
}
