#pragma once
// A recorded flight as a small text file: what the flight started from (seed, ship, profile, the
// assists it was flown with), how it ended (score, hull, frames), the command of every tick that
// had one, and checksums of the game's state, so a playback that goes differently is caught where
// it starts to. Files are shared between players, so the reader trusts nothing: one clear reason
// for any file it refuses.
//
//   VYA replay 3
//   game 1.0.0
//   rules 1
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
//   ...
//   4300 check 03b2e611
//   4321 check 9c4e0a57
//   4321 back yes
//   end
//
// game is the version of the program that flew it (three numbers); rules the version of the
// flight's rules, which a release raises only when it changes what commands lead to, so replays
// outlive releases that change no rule. A replay of other rules is refused, never played.
//
// A command line is taken after as many frames (ticks) of the recording have run as its number
// says, its moves in their order: an action's name goes down, "-" and a name (steering only) goes
// up (persist/command.h). A check line holds a checksum once that many frames have run, before that
// frame's command: of the whole flight's state, its assists and the commands taken so far
// (state/checksum.h), so a change to any command changes a check. There is one every
// REPLAY_CHECK_INTERVAL frames and one at the last frame, taken as the flight ended: inside that
// frame when the frame ended it; when a command ended it (or the game shut down), of the state
// before that command and of every command up to the end, and no command may follow. A file without
// them is refused. Numbers never go down and never pass the frame count, which is at most
// REPLAY_MAX_FRAMES. The profile name is quoted, with \" \\ and \xHH (a control byte) escaped, so
// any name stays on its line; other bytes are kept as they are (UTF-8 names stay readable).
//
// What the checks prove: that these commands, from this seed, ship and assists, give this ending
// under these rules; an edited header, command or ending is found, within a second of where the
// flight parts from the recording. What they cannot prove: that a person flew it. A program can
// write commands and take the checksums from vya-replay's own messages, so a shared board never
// trusts a file's ending: it plays the commands itself and takes the ending from that playback. No
// secret in the game could change that, so there is none.
//
// The earlier formats are read as well, and play as they always did, under the rules of their
// time (rules 1): format 2 has no rules line, checks of an earlier checksum that leaves the assists
// and some of the flight's values out, and none required; format 1, the game's first, no assists
// and no checks, and the keys the game took instead of commands ("88 press right", "97 release
// right", "120 press space"), each the action it always stood for.
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persist/assists.h"
#include "persist/command.h"

constexpr int REPLAY_FORMAT_VERSION = 3;
// The second format: commands and assists, checks of the earlier checksum, no rules line.
constexpr int REPLAY_COMMANDS_FORMAT_VERSION = 2;
// The first format: keys instead of commands, no assists, no checks.
constexpr int REPLAY_KEYS_FORMAT_VERSION = 1;
// The version of the flight's rules this game plays: raised with any change to what a flight's
// commands lead to from its seed, ship and assists (tools/record-flights.sh then records the
// tests' flights again).
constexpr int REPLAY_RULES_VERSION = 1;
// The rules the files of the first two formats were flown under.
constexpr int REPLAY_EARLY_FORMATS_RULES = 1;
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
  int format = REPLAY_FORMAT_VERSION;  // as read; written only in the format of today
  std::string game_version;  // the program's version that flew it: three numbers
  int rules = REPLAY_RULES_VERSION;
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
// reads back: one of an earlier format or of other rules, a date outside the years 1970..9999, a
// ship, frame, action or game speed out of range, more than REPLAY_MAX_FRAMES, a release of an
// action that does nothing as it is let go, more than COMMAND_MAX_MOVES moves in a frame, checks
// not every REPLAY_CHECK_INTERVAL frames and at the last, a game version that is not three short
// numbers, or text over REPLAY_MAX_BYTES.
std::string replay_text(const Replay& replay);

// The flight's start as the file writes it: ISO 8601 in UTC, "2026-12-15T18:30:05Z".
std::string replay_date_text(const Replay& replay);

// The flight's own name: the SHA-256 of what makes the flight (its seed, ship, assists and
// commands) in 64 lowercase hex digits. Not the profile, the date, the ending, the checks or the
// versions: a copy renamed or redated has the same name, a flight with one command changed another.
std::string replay_digest(const Replay& replay);

// What reading a replay found.
struct ReplayRead {
  enum Outcome {
    READ,           // the replay is whole
    UNREADABLE,     // no regular file, too large, or an error reading it (detail says which)
    NOT_A_REPLAY,   // the first line is not a replay's
    NEWER_VERSION,  // a format this game does not know yet (version holds it)
    MALFORMED,      // line says where, detail what
    OTHER_RULES,    // flown under rules other than this game's (rules and game_version say which)
  };
  Outcome outcome = READ;
  int line = 0;
  int version = 0;  // the format, once the first line gave it
  std::string detail{};
  int rules = 0;
  std::string game_version{};
};

// The text of a file as a replay; replay is changed only when READ.
ReplayRead parse_replay(std::string_view text, Replay& replay);
// The file at path, a regular file of at most REPLAY_MAX_BYTES, as a replay.
ReplayRead read_replay(const std::string& path, Replay& replay);
// One line for a player: "last.vyr: line 7: unknown action \"jump\"". The path and any value from
// the file are shown through printable() (messages.h), so the line holds no control byte.
std::string replay_read_message(const std::string& path, const ReplayRead& read);
// The same without the path: "line 7: unknown action \"jump\"".
std::string replay_read_reason(const ReplayRead& read);
