#include "profile_list.h"

static const char* const ELLIPSIS = "\xE2\x80\xA6";
static const size_t UTF8_MAX_BYTES = 4;

static bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }
static bool is_utf8_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
static char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

// The length in bytes of the first max_chars characters of text, or of all of it, stopping
// early at a control character when asked to. A character is a lead byte and the continuation
// bytes after it, at most four bytes in all; a stray continuation byte is one by itself. So no
// invalid UTF-8 makes a character endless.
static size_t prefix_bytes(const std::string& text, int max_chars, bool stop_at_control) {
  size_t end = 0;
  for (int chars = 0; chars < max_chars && end < text.size(); ++chars) {
    if (stop_at_control && is_control(text[end])) break;
    size_t next = end + 1;
    if (!is_utf8_continuation(text[end])) {
      while (next < text.size() && next - end < UTF8_MAX_BYTES && is_utf8_continuation(text[next]))
        ++next;
    }
    end = next;
  }
  return end;
}

std::string cut_name(const std::string& text) {
  return text.substr(0, prefix_bytes(text, MAX_NAME_CHARS, true));
}

std::string shown_name(const std::string& name) {
  size_t end = prefix_bytes(name, MAX_SHOWN_CHARS, false);
  return end == name.size() ? name : name.substr(0, end) + ELLIPSIS;
}

bool same_name(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (ascii_lower(a[i]) != ascii_lower(b[i])) return false;
  return true;
}

AddResult add_profile(ProfileList& list, const std::string& text) {
  std::string name = cut_name(text);
  AddResult result = ADD_NOTHING;
  if (!name.empty()) {
    result = ADD_ADDED;
    for (const std::string& item : list.items) {
      if (same_name(item, name)) {
        result = ADD_DUPLICATE;
        break;
      }
    }
    if (result == ADD_ADDED) list.items.push_back(name);
  }
  list.selected = int(list.items.size()) - 1;
  return result;
}

void remove_selected(ProfileList& list, bool confirmed) {
  if (confirmed && list.selected >= 0 && list.selected < int(list.items.size()))
    list.items.erase(list.items.begin() + list.selected);
  list.selected = NO_SELECTION;
}

LaunchDecision launch_decision(const ProfileList& list, bool engine_present) {
  if (list.items.empty()) return LAUNCH_NO_PROFILES;
  if (list.selected < 0 || list.selected >= int(list.items.size())) return LAUNCH_NO_SELECTION;
  return engine_present ? LAUNCH_START : LAUNCH_MISSING_PARTS;
}

std::vector<std::string> parse_profiles(const std::string& text) {
  std::vector<std::string> items;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    items.push_back(text.substr(start, end - start));
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  return items;
}

std::string format_profiles(const std::vector<std::string>& items) {
  std::string text;
  for (const std::string& item : items) text += item + PROFILES_LINE_END;
  return text;
}

FileRead load_profiles(ProfileList& list, const std::string& path) {
  list = ProfileList{};
  std::string text;
  const FileRead read = read_whole_file(path, PROFILES_MAX_BYTES, text);
  if (read.outcome == FileRead::WHOLE) list.items = parse_profiles(text);
  return read;
}

// Never written in place, so a full disk or a crash never leaves half a list behind. The line
// ends written can make a list read with shorter ones grow past the limit.
SaveResult save_profiles(const ProfileList& list, const std::string& path) {
  const std::string text = format_profiles(list.items);
  if (text.size() > PROFILES_MAX_BYTES) return SAVE_TOO_LARGE;
  return replace_file(path, text) ? SAVED : SAVE_FAILED;
}
