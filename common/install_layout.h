#pragma once
// Where the two programs find their data and keep a player's files.
//
// Portable: everything lies in the program folder (the run folder of a build), and the programs
// read and write there and in their working folder, as built.
// Installed: the programs live in <prefix>/lib/games/vya/, their pictures, sounds and songs in
// <prefix>/share/games/vya/, and each player's profiles and settings in $XDG_DATA_HOME/vya/.
// A program knows it is installed from its own file's place: only an installed program lies in
// a folder named like the programs' install folder, and the data folder is found beside that
// from the same prefix, so an installation can be moved (or staged under DESTDIR) as a whole.
#include <string>

// The folder of the running program's own file, ending in '/'.
std::string program_folder();

// The data folder that belongs to a program folder: "<prefix>/share/games/vya/" when the
// folder is "<prefix>/lib/games/vya/", "" for any other (portable) folder.
std::string installed_data_folder_of(const std::string& program_folder);

// installed_data_folder_of(program_folder()), worked out once.
const std::string& installed_data_folder();

// The programs' data: the installed data folder, or the program folder when portable.
std::string data_folder();

// The player's own folder: $XDG_DATA_HOME/vya/ when that variable holds an absolute path,
// else $HOME/.local/share/vya/; "" when neither can be used. Ends in '/'.
std::string player_folder();

// The player's folder, made (with its parents) if missing, private to the player.
struct PlayerFolder {
  std::string path;  // player_folder(): "" when no variable names one
  int error = 0;     // why it could not be made (an errno); 0 when it is there
};
PlayerFolder make_player_folder();
