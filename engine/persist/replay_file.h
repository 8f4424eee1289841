#pragma once
// A recorded flight as a small text file: what the flight started from (seed, ship, profile, the
// assists it was flown with), how it ended (score, hull, frames), the command of every tick that
// had one, and every REPLAY_CHECK_INTERVAL ticks a checksum of the game's state, so a playback
// that goes differently is caught where it starts to. Files are shared between players, so the
// reader trusts nothing: one clear reason for any file it refuses.
//
//   VYA replay 2
//   game 1.0.0
//   seed 1734280205
//   ship 2
//   profile "Ace \"7\""
//   date 2026-12-15T18:30:05Z
//   hold_to_fire 0
//   game_speed 100
//   score 12345
//   hull 160
//   frames 4321
//   25 check 1f3a9c02
//   50 check 8e01d4b7
//   88 right
//   97 -right fire fire
//   end
//
// A command line is taken after as many frames (ticks) of the recording have run as its number
// says, its moves in their order: an action's name goes down, "-" and a name (steering only) goes
// up (persist/command.h). A check line holds the state's checksum once that many frames have run,
// before that frame's command. Numbers never go down and never pass the frame count, which is at
// most REPLAY_MAX_FRAMES. The profile name is quoted, with \" \\ and \xHH (a control byte)
// escaped, so any name stays on its line; other bytes are kept as they are (UTF-8 names stay
// readable).
//
// Format 1, the game's first, is read as well: no assists and no checks, and the keys the game
// took instead of commands ("88 press right", "97 release right", "120 press space"); each of its
// keys is the action it always stood for.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/assists.h"
#include "persist/command.h"

constexpr int REPLAY_FORMAT_VERSION = 2;
// The first format: keys instead of commands, no assists, no checks.
constexpr int REPLAY_KEYS_FORMAT_VERSION = 1;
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

// Ticks between two checksums of the game's state in a recording: one a second.
constexpr std::uint32_t REPLAY_CHECK_INTERVAL = 25;

// A move of the command taken after `frame` frames of the recording.
struct ReplayMove {
  std::uint32_t frame = 0;
  Move move;
  bool operator==(const ReplayMove&) const = default;
};

// The game's state after `frame` frames, as its checksum.
struct ReplayCheck {
  std::uint32_t frame = 0;
  std::uint32_t checksum = 0;
  bool operator==(const ReplayCheck&) const = default;
};

struct Replay {
  std::string game_version;  // the game's version that flew it
  std::uint32_t seed = 0;    // the random generator's seed at the flight's start
  int ship = 0;
  std::string profile;       // any bytes
  std::time_t date = 0;      // when the flight started
  Assists assists;
  int score = 0;             // how it ended
  int hull = 0;
  std::uint32_t frames = 0;  // frames the recording ran
  std::vector<ReplayMove> moves;    // in the order they were taken
  std::vector<ReplayCheck> checks;  // by frame, at most one a frame
  bool operator==(const Replay&) const = default;
};

// The file's text, in the format of today. Empty when the replay cannot be written as a file that
// reads back: a date outside the years 1970..9999, a ship, frame, action or game speed out of
// range, more than REPLAY_MAX_FRAMES, a release of an action that does nothing as it is let go, more
// than COMMAND_MAX_MOVES moves in a frame, two checks in one frame, a game version that is not one
// short word, or text over REPLAY_MAX_BYTES.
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
// One line for a player: "last.vyr: line 7: unknown action \"jump\"". The path and any value from
// the file are shown through printable() (messages.h), so the line holds no control byte.
std::string replay_read_message(const std::string& path, const ReplayRead& read);
