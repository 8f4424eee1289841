#pragma once
// A recorded flight as a small text file: what the flight started from (seed, ship, profile),
// how it ended (score, hull, frames), and every input the game took, by frame. Files are shared
// between players, so the reader trusts nothing: one clear reason for any file it refuses.
//
//   VYA replay 1
//   game 1.0.0
//   seed 1734280205
//   ship 2
//   profile "Ace \"7\""
//   date 2026-12-15T18:30:05Z
//   score 12345
//   hull 160
//   frames 4321
//   88 press right
//   97 release right
//   120 press space
//   end
//
// An input line is taken after as many frames of the recording have run as its number says, so
// frame numbers never go down and never pass the frame count; lines of one frame are taken in
// their order. The frame count is at most REPLAY_MAX_FRAMES. The profile name is quoted, with \" \\ and \xHH (a control byte) escaped, so any
// name stays on its line; other bytes are kept as they are (UTF-8 names stay readable).
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

constexpr int REPLAY_FORMAT_VERSION = 1;
// Far more than hours of play (a line is about 15 bytes, a few a second): a larger file is not a
// flight of this game, and is neither read nor written.
constexpr std::size_t REPLAY_MAX_BYTES = 16 * 1024 * 1024;
// The longest flight a replay holds: an hour at the game's 25 frames a second. The whole stage takes
// a few minutes (NAV 1 is 1500 frames, a minute; NAV 2 lasts until ten raiders are down, about as
// long again for a fair pilot), so an hour leaves room for the slowest NAV 2 and long stops in the
// quit question. A file that claims more is no flight of this game and is refused, so a playback
// always ends within an hour; a flight flown longer is not written.
constexpr std::uint32_t REPLAY_MAX_FRAMES = 60 * 60 * 25;
// The fighters a flight can start with, 0..REPLAY_SHIPS - 1.
constexpr int REPLAY_SHIPS = 3;

// Every key the game acts on, as its key callbacks take them; the pads arrive as the same keys.
// The ordinary keys (a letter in either case) are only ever pressed; the special keys (arrows,
// F5..F8) go down and up. Which of the game's key codes each stands for is the recorder's to say.
enum class ReplayKey {
  ENTER, ESC, SPACE, F, G, M, N, Y,
  LEFT, RIGHT, UP, DOWN, F5, F6, F7, F8,
};
constexpr int REPLAY_KEY_COUNT = 16;

struct ReplayInput {
  std::uint32_t frame = 0;
  ReplayKey key = ReplayKey::ENTER;
  bool press = true;  // false: let go (special keys only)
  bool operator==(const ReplayInput&) const = default;
};

struct Replay {
  std::string game_version;  // the game's version that flew it
  std::uint32_t seed = 0;    // the random generator's seed at the flight's start
  int ship = 0;
  std::string profile;       // any bytes
  std::time_t date = 0;      // when the flight started
  int score = 0;             // how it ended
  int hull = 0;
  std::uint32_t frames = 0;  // frames the recording ran
  std::vector<ReplayInput> inputs;
  bool operator==(const Replay&) const = default;
};

// The file's text. Empty when the replay cannot be written as a file that reads back: a date
// outside the years 1970..9999, a ship, frame or key out of range, more than REPLAY_MAX_FRAMES, a release of an ordinary key,
// a game version that is not one short word, or text over REPLAY_MAX_BYTES.
std::string replay_text(const Replay& replay);

// What reading a replay found.
struct ReplayRead {
  enum Outcome {
    READ,           // the replay is whole
    UNREADABLE,     // no regular file, too large, or an error reading it (detail says which)
    NOT_A_REPLAY,   // the first line is not a replay's
    NEWER_VERSION,  // a format this game does not know yet (version holds it)
    MALFORMED,      // line says where, detail what
  };
  Outcome outcome = READ;
  int line = 0;
  int version = 0;
  std::string detail;
};

// The text of a file as a replay; replay is changed only when READ.
ReplayRead parse_replay(std::string_view text, Replay& replay);
// The file at path, a regular file of at most REPLAY_MAX_BYTES, as a replay.
ReplayRead read_replay(const std::string& path, Replay& replay);
// One line for a player: "last.vyr: line 7: unknown key \"jump\"". The path and any value from
// the file are shown through printable() (messages.h), so the line holds no control byte.
std::string replay_read_message(const std::string& path, const ReplayRead& read);
