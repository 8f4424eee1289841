// sources: engine/persist/settings.cpp engine/persist/highscores.cpp common/safe_file.cpp common/messages.cpp
// Any text read as settings.cfg: no crash, no sanitizer report, and what the loader kept is
// written so that reading it back and writing again gives the very same file.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "persist/settings.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The loader's messages would flood the fuzzer's output.
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  load_settings_from(in);
  const std::string written = settings_file_text();

  std::istringstream again(written);
  load_settings_from(again);
  if (settings_file_text() != written) std::abort();
  return 0;
}
