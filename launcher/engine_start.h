#pragma once
// Starting the game: where it lives, whether it is there, and its start without a shell.
#include <string>

inline constexpr const char* ENGINE_FILE = "engine";

// Whether a file (not a folder) of this name exists, relative to the working folder.
bool file_exists(const std::string& name);

// Starts the program with argv = {path, name}: no shell, so the name arrives as one argument
// whatever it holds. It works in folder, or in the launcher's working folder when folder is "".
// Returns 0 or the errno of the failure (also when the program could not be executed or its
// folder not entered). The child is not waited for.
int launch_engine(const std::string& path, const std::string& name, const std::string& folder);

// Collects every started game that has ended, so none is left as a zombie; returns how many
// are still running.
int reap_engines();

// Forgets the started games (program start).
void reset_engine_start();
