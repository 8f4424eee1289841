#pragma once
// Back-dating files, for the code that tells abandoned files from live ones by their age.
#include <string>

// Sets the modification time of path (of a link itself, not its target) to seconds ago.
// False if it could not be set.
bool set_file_age(const std::string& path, int seconds);
