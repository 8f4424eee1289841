#pragma once
// Files both programs read and write beside the player's other files, which anything may have
// replaced: read only when they are regular files of a sane size (a pipe or a device never
// stalls or floods the program), written whole through a private temporary file.
#include <cstddef>
#include <string>

// A temporary file left by a killed writer is this old before it counts as abandoned; a live
// writer renames its file within a moment.
constexpr int STALE_TEMP_SECONDS = 10 * 60;

// A descriptor open for reading if path names a regular file (symbolic links followed), else
// -1. Never waits for a writer at the other end of a pipe.
int open_regular_file(const char* path);

// The content of a regular file, at most its first max_bytes (what lies beyond is not ours, and
// reading it could take all memory); false for anything else or a failed read.
bool read_regular_file(const std::string& path, std::size_t max_bytes, std::string& text);

// Writes text to a new file of its own beside path (made exclusively, so no name can be planted
// in advance) and renames it over path; the old file's permission bits are kept. False when
// path was left as it was (errno says why).
bool replace_file(const std::string& path, const std::string& text);

// Removes what replace_file leaves when its process is killed midway: regular files of this
// user named as it names its temporary files for path, untouched for STALE_TEMP_SECONDS.
void sweep_stale_temp_files(const std::string& path);
