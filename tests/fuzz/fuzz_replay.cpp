// sources: engine/persist/replay_file.cpp engine/persist/command.cpp engine/persist/assists.cpp engine/persist/options.cpp engine/persist/highscores.cpp common/safe_file.cpp common/messages.cpp
// Any text read as a replay, of any format: no crash and no sanitizer report; a replay of today's
// format it accepts is written back as text that reads as the very same replay (one of an earlier
// format is never written), and a text it refuses gets one line with no control byte, even when
// the path is as wild as the text (its start is taken for one).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "persist/replay_file.h"

namespace {
constexpr std::size_t PATH_BYTES = 64;
constexpr unsigned char DELETE_BYTE = 0x7F;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Replay replay;
  const ReplayRead read = parse_replay(text, replay);
  if (read.outcome != ReplayRead::READ) {
    const std::string message = replay_read_message(text.substr(0, PATH_BYTES), read);
    for (unsigned char c : message)
      if (c < ' ' || c == DELETE_BYTE) std::abort();
    return 0;
  }
  const std::string written = replay_text(replay);
  if (replay.format != REPLAY_FORMAT_VERSION) {
    if (!written.empty()) std::abort();
    return 0;
  }
  Replay again;
  if (written.empty() || parse_replay(written, again).outcome != ReplayRead::READ || !(again == replay))
    std::abort();
  replay_digest(replay);
  return 0;
}
