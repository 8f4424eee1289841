/*
 * Reads "[section]" and key=value text into the sections a caller passes, and writes them back
 * out. A load first resets the sections, then a Reader hands each pair to the section named by the
 * last header, or counts the line as left out. A file that could not be read whole has its path
 * put in unread_files, which the save looks up, so a load must come before a save for that file to
 * be kept.
 */
#include "persist/options.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "messages.h"
#include "safe_file.h"

namespace {

constexpr char COMMENT = '#';
// A line is quoted in a report up to this many bytes.
constexpr std::size_t QUOTED_LINE_MAX = 80;

// Files that were there but not read whole this run: never written over.
std::set<std::string> unread_files;

// The result is a view into the caller's text and must not outlive it; a line of blanks alone
// comes back empty.
std::string_view trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The line as a terminal shows it safely, cut short.
std::string quoted(std::string_view line) {
  if (line.size() <= QUOTED_LINE_MAX) return printable(line);
  return printable(line.substr(0, QUOTED_LINE_MAX)) + "...";
}

struct Reader {
  std::span<const OptionSection> sections;
  const OptionSection* section = nullptr;
  bool in_unknown_section = false;
  OptionsRead read;

  void leave_out(int number, std::string_view line, const char* why) {
    // Counting goes on after the report stops growing: with 12 bad lines it holds 10, and left_out
    // is 12, from which load_options_text works out the other 2.
    if (++read.left_out > OPTIONS_REPORTED_LINES_MAX) return;
    read.report += " line " + std::to_string(number) + " left out (" + why + "): " + quoted(line) + "\n";
  }

  void header(int number, std::string_view line, std::string_view name) {
    // Cleared before the search, so lines under an unknown header do not go to the section above
    // it.
    section = nullptr;
    for (const OptionSection& candidate : sections)
      if (name == candidate.name) section = &candidate;
    in_unknown_section = section == nullptr;
    if (in_unknown_section) leave_out(number, line, "no such section");
  }

  void take(int number, std::string_view raw) {
    const std::string_view line = trimmed(raw);
    if (line.empty() || line.front() == COMMENT) return;
    // A lone "[" does not end in "]" and fails this test, so size() - 2 below cannot wrap around.
    if (line.front() == '[' && line.back() == ']') {
      header(number, raw, trimmed(line.substr(1, line.size() - 2)));
      return;
    }
    // The first '=' splits the line, so a value may hold others: "a = b=c" gives key "a" and value
    // "b=c".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return leave_out(number, raw, "not key=value");
    if (in_unknown_section) return leave_out(number, raw, "no such section");
    if (section == nullptr) return leave_out(number, raw, "before any section");
    if (!section->take(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1))))
      leave_out(number, raw, "not understood");
  }
};

}  // namespace

OptionsRead load_options_text(std::string_view text, std::span<const OptionSection> sections) {
  for (const OptionSection& section : sections) section.reset();
  Reader reader;
  reader.sections = sections;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    reader.take(++number, text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
  }
  const int unreported = reader.read.left_out - OPTIONS_REPORTED_LINES_MAX;
  if (unreported > 0)
    reader.read.report +=
        ": " + std::to_string(unreported) + (unreported == 1 ? " more line left out\n" : " more lines left out\n");
  return reader.read;
}

bool load_options_file(const char* path, std::span<const OptionSection> sections) {
  std::string text;
  const FileRead read = read_whole_file(path, OPTIONS_MAX_BYTES, text);
  if (read.left_unread()) {
    // load_options_text, which resets the sections otherwise, is not reached on this path.
    for (const OptionSection& section : sections) section.reset();
    unread_files.insert(path);
    std::fprintf(stderr, "%s: %s not read: %s; left as it is, this run's options are not saved\n", program_name(),
                 shown_path(path).c_str(), unread_reason(read, OPTIONS_MAX_BYTES).c_str());
    return false;
  }
  unread_files.erase(path);
  const std::string report = load_options_text(read.outcome == FileRead::WHOLE ? text : std::string(), sections).report;
  std::string_view lines = report;
  const std::string named = std::string(program_name()) + ": " + shown_path(path);
  while (!lines.empty()) {
    // Without a newline, find gives npos and min falls back to the last byte: for "ab" that is 1 +
    // 1 = 2, the whole text, so the loop still ends.
    const std::size_t end = std::min(lines.find('\n'), lines.size() - 1) + 1;
    std::fprintf(stderr, "%s%s", named.c_str(), std::string(lines.substr(0, end)).c_str());
    lines.remove_prefix(end);
  }
  return true;
}

std::string options_file_text(std::span<const OptionSection> sections) {
  std::string text;
  for (const OptionSection& section : sections) {
    if (!text.empty()) text += '\n';
    text += '[';
    text += section.name;
    text += "]\n";
    section.write(text);
  }
  return text;
}

bool save_options_file(const char* path, std::span<const OptionSection> sections) {
  // Silent, since the load has already said that this run's options are not saved. The path must
  // be spelled as it was then.
  if (unread_files.count(path) != 0) return false;
  if (replace_file(path, options_file_text(sections))) return true;
  std::fprintf(stderr, "%s: %s not saved: %s\n", program_name(), shown_path(path).c_str(), std::strerror(errno));
  return false;
}
