#pragma once
// options.cfg beside settings.cfg: what the player chooses beyond the settings file's fixed
// layout (the controls, the motion, the assists). "[section]" headers and "key=value" lines; the
// owner of each section says which lines it understands. A line nobody understands is told once
// on standard error and left out, the rest holds; the file is written whole through the safe
// replace, so it keeps only the lines that were understood.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

constexpr const char* OPTIONS_FILE = "options.cfg";
// Far more than the game ever writes.
constexpr std::size_t OPTIONS_MAX_BYTES = 64 * 1024;
// Past this many lines left out, one more line says how many others there were.
constexpr int OPTIONS_REPORTED_LINES_MAX = 10;

// One section of the file, kept by the part of the game whose options it holds.
struct OptionSection {
  const char* name;  // between the brackets of its header
  void (*reset)();   // the defaults, before the file is read
  // One key=value line of the section, blanks around both trimmed; false: not understood.
  bool (*take)(std::string_view key, std::string_view value);
  // Appends the section's key=value lines, each ending in a newline.
  void (*write)(std::string& text);
};

// Defaults, then the file at path, if it is a regular file of at most OPTIONS_MAX_BYTES; what
// was left out is told on standard error, naming the file in full. False when a file is there
// that could not be read whole: one line on standard error says so, and save_options_file will
// not write over it.
bool load_options_file(const char* path, std::span<const OptionSection> sections);
// What reading the lines found: how many were left out, and the lines that tell of them (up to
// OPTIONS_REPORTED_LINES_MAX, " line 3 left out (not understood): fire_pad=wheel", then one with
// the count of the rest, ": 2 more lines left out"), each ending in a newline; load_options_file
// says each after the program's name and the file's whole path.
struct OptionsRead {
  int left_out = 0;
  std::string report;
};
// Defaults, then the lines of text.
OptionsRead load_options_text(std::string_view text, std::span<const OptionSection> sections);
// The whole file as save_options_file writes it.
std::string options_file_text(std::span<const OptionSection> sections);
// Writes the file through a temporary file renamed over path; true on success, else one line on
// standard error names the file and the reason and path is left as it was.
bool save_options_file(const char* path, std::span<const OptionSection> sections);
