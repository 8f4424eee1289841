// sources: launcher/profile_list.cpp common/safe_file.cpp
// profiles.cfg as anyone may have edited it: reading never fails, writing the list back and
// reading it again gives the same list, a typed name is stored as at most ten characters of one
// line, and every item is shown as a short beginning of itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "../../launcher/profile_list.h"

static int utf8_chars(const std::string& text) {
  int chars = 0;
  for (unsigned char c : text) chars += (c & 0xC0) != 0x80;
  return chars;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> items = parse_profiles(text);
  if (parse_profiles(format_profiles(items)) != items) std::abort();

  std::string name = cut_name(text);
  if (utf8_chars(name) > MAX_NAME_CHARS || name.find_first_of("\r\n") != std::string::npos) std::abort();

  const std::string ellipsis = "\xE2\x80\xA6";
  for (const std::string& item : items) {
    std::string shown = shown_name(item);
    if (shown == item && utf8_chars(item) <= MAX_SHOWN_CHARS) continue;
    size_t kept = shown.size() - ellipsis.size();
    if (shown.size() < ellipsis.size() || kept > 4 * MAX_SHOWN_CHARS || kept >= item.size() ||
        shown != item.substr(0, kept) + ellipsis)
      std::abort();
  }

  ProfileList list{items, NO_SELECTION};
  AddResult result = add_profile(list, text);
  if (list.selected != int(list.items.size()) - 1) std::abort();
  if (result == ADD_ADDED && list.items.back() != name) std::abort();
  return 0;
}
