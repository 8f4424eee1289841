#include "profile_list.h"

#include <cstdio>
#include <fstream>

static bool is_control(unsigned char c) { return c < 0x20 || c == 0x7F; }
static bool is_utf8_continuation(unsigned char c) { return (c & 0xC0) == 0x80; }
static char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

std::string cut_name(const std::string& text) {
  size_t end = 0;
  int chars = 0;
  while (end < text.size() && !is_control(text[end])) {
    if (!is_utf8_continuation(text[end]) && chars++ == MAX_NAME_CHARS) break;
    ++end;
  }
  return text.substr(0, end);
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

void load_profiles(ProfileList& list, const std::string& path) {
  list = ProfileList{};
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return;
  std::string text;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  bool failed = std::ferror(file);
  std::fclose(file);
  if (!failed) list.items = parse_profiles(text);
}

// Written beside the old file and renamed over it, so a full disk or a crash never leaves
// half a list behind.
bool save_profiles(const ProfileList& list, const std::string& path) {
  std::string temp = path + ".tmp";
  std::ofstream out(temp, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << format_profiles(list.items);
  out.close();
  if (!out || std::rename(temp.c_str(), path.c_str()) != 0) {
    std::remove(temp.c_str());
    return false;
  }
  return true;
}
