#pragma once
// The one place that decides where a picture, sound or song is read from. The game names its
// files relative to its working folder ("./tex/tex_hud.tga"); an installed game keeps its own
// copies in the installed data folder and runs in the player's folder, which holds none; a
// program of the run folder started from another folder (vya-replay opening a replay where it
// lies) finds them beside its own file.

#include <string>

// The working folder's file when it exists there; otherwise, for a relative path, the same
// path inside data_folder (a folder ending in '/') when it exists there; otherwise path
// unchanged, so that a missing file fails to open as before.
std::string asset_path_in(const char* path, const std::string& data_folder);

// asset_path_in with the programs' data folder: the installed one, or the run folder (the program
// file's own) when the game runs from there.
std::string asset_path(const char* path);
