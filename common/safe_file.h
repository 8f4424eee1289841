#pragma once
// Files both programs read and write beside the player's other files, which anything may have
// replaced: read only when they are regular files of a sane size (a pipe or a device is never
// opened, so it neither stalls nor floods the program), written whole through a private
// temporary file. A file that could not be read whole is the caller's to leave alone: writing
// over it would lose what was not read.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

// A temporary file left by a killed writer is this old before it counts as abandoned; a live
// writer renames its file within a moment.
constexpr int STALE_TEMP_SECONDS = 10 * 60;

// A descriptor open for reading if path names a regular file (symbolic links followed), else
// -1. The type is checked before the file is opened: a device or a pipe is never opened, so
// nothing its opening sets off happens (a pipe's writer is not woken, a device not started).
int open_regular_file(const char* path);

// A file opened for writing, or why it was not.
struct FileOpen {
  int fd = -1;
  std::string problem;  // when fd is -1: "not a regular file", or the system's reason
};
// Opens path for writing from its start, emptied, if it names a regular file (symbolic links
// followed), or makes it as an ordinary create would if nothing has that name. Anything else is
// never opened, as for reading: a pipe without a reader cannot stall the program.
FileOpen open_regular_file_for_writing(const std::string& path);

// What reading a file whole found.
struct FileRead {
  enum Outcome {
    WHOLE,       // the text is the whole file
    ABSENT,      // no file, or something other than a regular file: as good as none
    TOO_LARGE,   // a regular file over the limit: nothing read
    UNREADABLE,  // a regular file that could not be read: nothing read
  };
  Outcome outcome;
  int error = 0;  // the errno of UNREADABLE

  // A file there that was not read: never to be written over.
  bool left_unread() const { return outcome == TOO_LARGE || outcome == UNREADABLE; }
};

// Reads a regular file whole if it holds at most max_bytes; text is changed only when WHOLE.
FileRead read_whole_file(const std::string& path, std::size_t max_bytes, std::string& text);

// Why a file was left unread, for a message: "larger than 64 MiB", "Permission denied".
std::string unread_reason(const FileRead& read, std::size_t max_bytes);

// Writes text to a new file of its own beside path (made exclusively, so no name can be planted
// in advance) and renames it over path; the old file's permission bits are kept. A link that
// leads to a regular file keeps working: that file is replaced, the link stays. Anything else in
// path's place (a device, a pipe, any other link) is replaced by a file with the permissions an
// ordinary create gives, never its own. False when path was left as it was (errno says why).
bool replace_file(const std::string& path, const std::string& text);

// Removes what replace_file leaves when its process is killed midway: regular files of this
// user named as it names its temporary files for path (and, for a link, for the file it leads
// to), untouched for STALE_TEMP_SECONDS.
void sweep_stale_temp_files(const std::string& path);
// The same for the files of folder whose names is_target accepts: files named when they are
// written (by a date, say), whose temporary files outlive any name known in advance.
void sweep_stale_temp_files_in(const std::string& folder,
                               const std::function<bool(std::string_view name)>& is_target);
