// sources: engine/persist/options.cpp engine/persist/assists.cpp engine/persist/command.cpp common/safe_file.cpp common/messages.cpp
// sources: engine/persist/motion_option.cpp
// sources: engine/state/bindings.cpp engine/platform/keys.cpp engine/platform/pads.cpp engine/platform/sdl.cpp
// Any text read as options.cfg, by the game's own sections and one that keeps any word: no crash,
// no sanitizer report, and what the sections kept is written so that reading it back and writing
// again gives the very same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "persist/assists.h"
#include "persist/motion_option.h"
#include "persist/options.h"
#include "state/bindings.h"

namespace {

// A section that keeps any lower-case key with a value of printable bytes, as the game's own
// sections keep words and numbers.
std::map<std::string, std::string> kept;

bool word(std::string_view text, bool (*allowed)(char)) {
  if (text.empty()) return false;
  for (const char c : text)
    if (!allowed(c)) return false;
  return true;
}

const OptionSection SECTIONS[] = {
    CONTROLS_OPTIONS,
    ASSISTS_OPTIONS,
    DISPLAY_OPTIONS,
    {"keep", [] { kept.clear(); },
     [](std::string_view key, std::string_view value) {
       if (!word(key, [](char c) { return (c >= 'a' && c <= 'z') || c == '_'; })) return false;
       if (!word(value, [](char c) { return c > ' ' && c < 0x7f; })) return false;
       kept[std::string(key)] = value;
       return true;
     },
     [](std::string& text) {
       for (const auto& [key, value] : kept) text += key + "=" + value + "\n";
     }},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  load_options_text(std::string_view(reinterpret_cast<const char*>(data), size), SECTIONS);
  const std::string written = options_file_text(SECTIONS);
  if (load_options_text(written, SECTIONS).left_out != 0) std::abort();
  if (options_file_text(SECTIONS) != written) std::abort();
  return 0;
}
