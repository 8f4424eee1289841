/*
 * Turns a recorded flight into lines of text and back, and takes a digest of what was flown.
 * Writing goes from format_replay through a trial parse, so text that does not read back equal is
 * never returned. Reading runs strictly in order: version line, game and rules, remaining headers,
 * then the body, where Body and CheckPlaces hold the state that decides whether a line may stand
 * where it does. The line readers report a fault as text, empty when there is none, and
 * parse_replay joins it to the line number. The caller's replay changes only when the whole text
 * was accepted.
 */
#include "persist/replay_file.h"

#include <nettle/sha2.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "messages.h"
#include "persist/highscores.h"
#include "safe_file.h"

namespace {

// The space at the end belongs to it: the format number starts right after.
constexpr std::string_view MAGIC = "VYA replay ";
// The header lines, in their one order.
constexpr std::string_view KEY_GAME = "game";
constexpr std::string_view KEY_RULES = "rules";
constexpr std::string_view KEY_SEED = "seed";
constexpr std::string_view KEY_SHIP = "ship";
constexpr std::string_view KEY_PROFILE = "profile";
constexpr std::string_view KEY_DATE = "date";
constexpr std::string_view KEY_HOLD_TO_FIRE = "hold_to_fire";
constexpr std::string_view KEY_GAME_SPEED = "game_speed";
constexpr std::string_view KEY_SCORE = "score";
constexpr std::string_view KEY_HULL = "hull";
constexpr std::string_view KEY_FRAMES = "frames";
constexpr std::string_view END_LINE = "end";
constexpr std::string_view PRESS = "press";
constexpr std::string_view RELEASE = "release";
constexpr std::string_view CHECK = "check";
constexpr char RELEASE_MARK = '-';
constexpr int CHECKSUM_DIGITS = 8;
// A game version is three numbers of a few digits ("1.0.0"), a rules version one.
constexpr int GAME_VERSION_PARTS = 3;
constexpr char GAME_VERSION_SEPARATOR = '.';
constexpr std::size_t VERSION_NUMBER_MAX_DIGITS = 4;
// What a flight's digest is taken over begins with this line, so it names nothing else.
constexpr std::string_view DIGEST_MAGIC = "VYA flight\n";
constexpr char ESCAPE = '\\';
constexpr char QUOTE = '"';
constexpr char HEX_ESCAPE = 'x';
constexpr const char* HEX_DIGITS = "0123456789abcdef";
constexpr unsigned char DELETE_BYTE = 0x7F;
constexpr unsigned char FIRST_PRINTABLE = 0x20;
// Counted in bytes of the file's value, before printable may lengthen it.
constexpr std::size_t SHOWN_VALUE_MAX_BYTES = 40;
constexpr const char* ELLIPSIS = "\u2026";

// Dates are written in UTC to the second, as ISO 8601 writes them.
constexpr const char* DATE_FORMAT = "%04d-%02d-%02dT%02d:%02d:%02dZ";
// The length of "1970-01-01T00:00:00Z". Years of five digits would make it longer, so parse_date
// refuses them by size alone.
constexpr std::size_t DATE_LENGTH = 20;
constexpr int DATE_YEAR_MIN = 1970;
constexpr int DATE_YEAR_MAX = 9999;
constexpr int TM_YEAR_BASE = 1900;

// The keys of the first format and the action each always stood for; the arrows and F5..F8 went
// up as well as down.
struct KeyName {
  std::string_view name;
  Action action;
  // False makes a release line for this key an error. True lets it be read, though read_key_line
  // may still drop it when the action does not act on release.
  bool released;
};

constexpr KeyName KEY_NAMES[] = {
    {"enter", Action::CONFIRM, false},    {"esc", Action::BACK, false},
    {"space", Action::FIRE, false},       {"f", Action::FULL_GUNS, false},
    {"g", Action::SWITCH_GUNS, false},    {"m", Action::MISSILES, false},
    {"n", Action::NO, false},             {"y", Action::YES, false},
    {"left", Action::LEFT, true},         {"right", Action::RIGHT, true},
    {"up", Action::UP, true},             {"down", Action::DOWN, true},
    {"f5", Action::SOUND, true},          {"f6", Action::MUSIC, true},
    {"f7", Action::SOUND_VOLUME, true},   {"f8", Action::MUSIC_VOLUME, true},
};

const KeyName* key_by_name(std::string_view name) {
  for (const KeyName& row : KEY_NAMES)
    if (row.name == name) return &row;
  return nullptr;
}

bool is_control(unsigned char c) { return c < FIRST_PRINTABLE || c == DELETE_BYTE; }

std::string hex_escape(unsigned char c) {
  // Two digits at all times, as parse_quoted expects: byte 0x1B becomes \x1b and byte 0x07 becomes
  // \x07.
  return {ESCAPE, HEX_ESCAPE, HEX_DIGITS[c >> 4], HEX_DIGITS[c & 0xF]};
}

// A value from the file as a message shows it: short, and with no byte a terminal would act on.
std::string shown(std::string_view value) {
  const std::size_t kept = utf8_cut_length(value, SHOWN_VALUE_MAX_BYTES);
  const std::string out = printable(value.substr(0, kept));
  return kept < value.size() ? out + ELLIPSIS : out;
}

// ---- writing ----

std::string quoted(std::string_view text) {
  std::string out(1, QUOTE);
  // Taken as unsigned so that bytes from 0x80 up, as in UTF-8 names, are not negative: those would
  // compare below FIRST_PRINTABLE and be escaped as controls.
  for (unsigned char c : text) {
    if (c == QUOTE || c == ESCAPE) {
      out += ESCAPE;
      out += static_cast<char>(c);
    } else if (is_control(c)) {
      out += hex_escape(c);
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + QUOTE;
}

std::string date_text(std::time_t date) {
  std::tm utc{};
  // A time that has no calendar form gives "". parse_date refuses that, so replay_text in turn
  // writes nothing for such a replay.
  if (gmtime_r(&date, &utc) == nullptr) return "";
  char text[64];
  std::snprintf(text, sizeof text, DATE_FORMAT, utc.tm_year + TM_YEAR_BASE, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

std::string hex_text(std::uint32_t value) {
  std::string out(CHECKSUM_DIGITS, '0');
  // Filled from the right, four bits a step, so leading zeros stay: 0xAB gives "000000ab".
  // parse_checksum insists on this full width.
  for (int i = CHECKSUM_DIGITS - 1; i >= 0; --i, value >>= 4) out[i] = HEX_DIGITS[value & 0xF];
  return out;
}

void append_move(std::string& out, const Move& move) {
  out += ' ';
  if (!move.down) out += RELEASE_MARK;
  out += action_name(move.action);
}

void append_header(std::string& out, std::string_view key, const std::string& value) {
  out += key;
  out += ' ';
  out += value;
  out += '\n';
}

// Frame by frame: a frame's check, then its command on one line.
void append_body(std::string& out, const std::vector<ReplayMove>& moves, const std::vector<ReplayCheck>& checks) {
  // Merges the two lists, each of which must already be in rising frame order. Moves in frames 5,
  // 5 and 9 with a check in frame 9 give three lines: both moves of 5, the check of 9, the move of
  // 9.
  std::size_t move = 0, check = 0;
  while (move < moves.size() || check < checks.size()) {
    // On a tie the check goes first. Body refuses a command in a frame whose check is still due,
    // so the other order would not read back.
    const bool check_first =
        check < checks.size() && (move == moves.size() || checks[check].frame <= moves[move].frame);
    if (check_first) {
      const ReplayCheck& c = checks[check++];
      out += std::to_string(c.frame) + ' ' + std::string(CHECK) + ' ' + hex_text(c.checksum) + '\n';
      continue;
    }
    // Moves of one frame share a line and keep their order in the list.
    const std::uint32_t frame = moves[move].frame;
    out += std::to_string(frame);
    while (move < moves.size() && moves[move].frame == frame) append_move(out, moves[move++].move);
    out += '\n';
  }
}

// What the flight starts from, as the header writes it.
void append_start(std::string& out, const Replay& replay) {
  // replay_digest hashes these same bytes, as it does those of append_assists and append_body: a
  // change to the wording or order here changes the digest of flights already recorded.
  append_header(out, KEY_SEED, std::to_string(replay.seed));
  append_header(out, KEY_SHIP, std::to_string(replay.ship));
}
void append_assists(std::string& out, const Assists& assists) {
  append_header(out, KEY_HOLD_TO_FIRE, std::to_string(assists.hold_to_fire));
  append_header(out, KEY_GAME_SPEED, std::to_string(assists.game_speed));
}

std::string format_replay(const Replay& replay) {
  // Today's format is written whatever replay.format says. The order of the lines below must stay
  // that of read_versions and read_headers, which accept no other.
  std::string out = std::string(MAGIC) + std::to_string(REPLAY_FORMAT_VERSION) + '\n';
  append_header(out, KEY_GAME, replay.game_version);
  append_header(out, KEY_RULES, std::to_string(replay.rules));
  append_start(out, replay);
  append_header(out, KEY_PROFILE, quoted(replay.profile));
  append_header(out, KEY_DATE, date_text(replay.date));
  append_assists(out, replay.assists);
  append_header(out, KEY_SCORE, std::to_string(replay.score));
  append_header(out, KEY_HULL, std::to_string(replay.hull));
  append_header(out, KEY_FRAMES, std::to_string(replay.frames));
  append_body(out, replay.moves, replay.checks);
  out += END_LINE;
  out += '\n';
  return out;
}

// ---- reading ----

// The file's lines one at a time; a line ends at LF, a CR before it is dropped.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // Hands out a view into the text, without its line ending. A newline at the very end opens no
  // further line: "a\n" is one line. At the end, line and number() stay as they were, so a fault
  // about a missing line is reported at the last line read.
  bool next(std::string_view& line) {
    if (rest_ >= text_.size()) return false;
    std::size_t end = text_.find('\n', rest_);
    if (end == std::string_view::npos) end = text_.size();
    line = text_.substr(rest_, end - rest_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Without a final newline this lands one past the end, which is why the test above is >= and
    // not ==.
    rest_ = end + 1;
    ++number_;
    return true;
  }
  int number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t rest_ = 0;
  int number_ = 0;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Decimal digits only (no sign, no blanks), at most max.
std::optional<std::uint64_t> parse_unsigned(std::string_view text, std::uint64_t max) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (!is_digit(c)) return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tests value * 10 + digit <= max without computing it, so nothing overflows. For max
    // 4294967295 and value 429496729, digit 5 passes, but for digit 6 the quotient drops to
    // 429496728 and the number is refused. It needs max to be at least 9, or max - digit could
    // wrap.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::optional<std::uint32_t> parse_u32(std::string_view text) {
  const auto value = parse_unsigned(text, std::numeric_limits<std::uint32_t>::max());
  if (!value) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

std::optional<int> parse_int(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // The negative side reaches one further: 2147483648 is accepted after a '-' and refused without
  // it, where int has 32 bits.
  const std::uint64_t max_magnitude =
      static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
  const auto magnitude = parse_unsigned(text, max_magnitude);
  if (!magnitude) return std::nullopt;
  // Widened before the sign is put on, since the magnitude of the lowest int does not fit an int.
  const std::int64_t value = static_cast<std::int64_t>(*magnitude);
  return static_cast<int>(negative ? -value : value);
}

std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

std::optional<std::string> parse_quoted(std::string_view text) {
  // The size is tested first because a lone quote is both the first and the last character.
  if (text.size() < 2 || text.front() != QUOTE || text.back() != QUOTE) return std::nullopt;
  text = text.substr(1, text.size() - 2);
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Inside the quotes these must come escaped, as quoted writes them; a bare quote here would
    // mean the value had ended early.
    if (c == QUOTE || is_control(static_cast<unsigned char>(c))) return std::nullopt;
    if (c != ESCAPE) {
      out += c;
      continue;
    }
    if (++i == text.size()) return std::nullopt;
    if (text[i] == QUOTE || text[i] == ESCAPE) {
      out += text[i];
      continue;
    }
    // i stands on the 'x', so three characters must remain: the 'x' and two digits. For \x1b they
    // give 1 * 16 + 11 = 27.
    if (text[i] != HEX_ESCAPE || text.size() - i < 3) return std::nullopt;
    const auto high = hex_value(text[i + 1]);
    const auto low = hex_value(text[i + 2]);
    if (!high || !low) return std::nullopt;
    out += static_cast<char>(*high * 16 + *low);
    i += 2;
  }
  return out;
}

// A date exactly as date_text writes it: a day or time that does not exist is refused.
std::optional<std::time_t> parse_date(std::string_view text) {
  if (text.size() != DATE_LENGTH) return std::nullopt;
  const std::string copy(text);
  std::tm fields{};
  int year = 0, month = 0;
  // The count of 6 says nothing about the closing 'Z' or about digits that were too few; the
  // comparison with date_text below catches both.
  if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2dZ", &year, &month, &fields.tm_mday,
                  &fields.tm_hour, &fields.tm_min, &fields.tm_sec) != 6 ||
      year < DATE_YEAR_MIN || year > DATE_YEAR_MAX)
    return std::nullopt;
  fields.tm_year = year - TM_YEAR_BASE;
  fields.tm_mon = month - 1;
  // timegm carries values that are out of range: 2023-02-30 becomes 2 March, whose text differs
  // from the one given, and so the date is refused.
  const std::time_t date = timegm(&fields);
  if (date_text(date) != text) return std::nullopt;
  return date;
}

// The header line "<key> <value>" that must come next: its value, or why there is none.
std::optional<std::string_view> header_value(Lines& lines, std::string_view key, std::string& why) {
  std::string_view line;
  if (!lines.next(line)) {
    why = "the file ends before its \"" + std::string(key) + "\" line";
    return std::nullopt;
  }
  // The length test keeps line[key.size()] within the line, and the space makes the key a whole
  // word. "seed " with nothing after it passes, and its empty value is left to the parser.
  if (line.size() <= key.size() || !line.starts_with(key) || line[key.size()] != ' ') {
    why = "\"" + std::string(key) + "\" expected";
    return std::nullopt;
  }
  return line.substr(key.size() + 1);
}

// The next header line, its value stored in field when parse accepts it.
template <typename Field, typename Parse>
bool read_header(Lines& lines, std::string_view key, Field& field, Parse parse, std::string& why) {
  // The line is used up even when its value is refused, so lines.number() names it; field then
  // keeps what it had.
  const auto value = header_value(lines, key, why);
  if (!value) return false;
  const auto parsed = parse(*value);
  if (parsed) {
    field = *parsed;
    return true;
  }
  why = "invalid " + std::string(key) + " \"" + shown(*value) + "\"";
  return false;
}

// A number of a version: a few digits, no sign, no leading zero.
bool is_version_number(std::string_view text) {
  return !text.empty() && text.size() <= VERSION_NUMBER_MAX_DIGITS && std::all_of(text.begin(), text.end(), is_digit) &&
         (text.size() == 1 || text.front() != '0');
}

// Three version numbers between dots: "1.0.0".
std::optional<std::string> parse_game_version(std::string_view text) {
  std::string_view rest = text;
  for (int part = 1; part < GAME_VERSION_PARTS; ++part) {
    const std::size_t dot = rest.find(GAME_VERSION_SEPARATOR);
    if (dot == std::string_view::npos || !is_version_number(rest.substr(0, dot))) return std::nullopt;
    rest.remove_prefix(dot + 1);
  }
  if (!is_version_number(rest)) return std::nullopt;
  return std::string(text);
}

std::optional<int> parse_rules(std::string_view text) {
  // At most four digits get through, so parse_int cannot overflow here.
  if (!is_version_number(text)) return std::nullopt;
  return parse_int(text);
}

std::optional<int> parse_ship(std::string_view text) {
  const auto ship = parse_int(text);
  if (!ship || *ship < 0 || *ship >= REPLAY_SHIPS) return std::nullopt;
  return ship;
}

bool within_longest_flight(const Replay& replay, std::string& why) {
  // Runs right after the frames line, before Body plans its checks from that number and accepts
  // moves up to it.
  if (replay.frames <= REPLAY_MAX_FRAMES) return true;
  why = std::to_string(replay.frames) + " frames, longer than any flight (at most " +
        std::to_string(REPLAY_MAX_FRAMES) + ", an hour)";
  return false;
}

std::optional<int> parse_flag(std::string_view text) {
  const auto value = parse_int(text);
  if (!value || (*value != 0 && *value != 1)) return std::nullopt;
  return value;
}

std::optional<int> parse_game_speed(std::string_view text) {
  const auto value = parse_int(text);
  if (!value || !is_game_speed(*value)) return std::nullopt;
  return value;
}

// The versions that open the header: the game's, then the rules' (the earlier formats have no
// rules line: theirs are the rules of their time).
bool read_versions(Lines& lines, Replay& replay, std::string& why) {
  if (!read_header(lines, KEY_GAME, replay.game_version, parse_game_version, why)) return false;
  // No line is taken here: the next one in these formats is already the seed, which read_headers
  // expects.
  if (replay.format < REPLAY_FORMAT_VERSION) {
    replay.rules = REPLAY_EARLY_FORMATS_RULES;
    return true;
  }
  return read_header(lines, KEY_RULES, replay.rules, parse_rules, why);
}

// The rest of the header lines in their one order; the first format has no assists.
bool read_headers(Lines& lines, int version, Replay& replay, std::string& why) {
  if (!read_header(lines, KEY_SEED, replay.seed, parse_u32, why) ||
      !read_header(lines, KEY_SHIP, replay.ship, parse_ship, why) ||
      !read_header(lines, KEY_PROFILE, replay.profile, parse_quoted, why) ||
      !read_header(lines, KEY_DATE, replay.date, parse_date, why))
    return false;
  // Without these lines the assists keep the values a new Replay starts with.
  if (version != REPLAY_KEYS_FORMAT_VERSION &&
      (!read_header(lines, KEY_HOLD_TO_FIRE, replay.assists.hold_to_fire, parse_flag, why) ||
       !read_header(lines, KEY_GAME_SPEED, replay.assists.game_speed, parse_game_speed, why)))
    return false;
  return read_header(lines, KEY_SCORE, replay.score, parse_int, why) &&
         read_header(lines, KEY_HULL, replay.hull, parse_int, why) &&
         read_header(lines, KEY_FRAMES, replay.frames, parse_u32, why) && within_longest_flight(replay, why);
}

// Where the checks of today's format must stand: every REPLAY_CHECK_INTERVAL frames and at the
// last frame, each before its frame's command.
class CheckPlaces {
 public:
  // A flight shorter than the interval has its one check at the last frame. Were the interval 100
  // and the last frame 250, checks would be due at 100, 200 and 250.
  explicit CheckPlaces(std::uint32_t last) : last_(last), due_(std::min(REPLAY_CHECK_INTERVAL, last)) {}
  // Why a command of this frame cannot come yet: "" when it can.
  std::string command_fault(std::uint32_t frame) const { return all_made_ || frame < due_ ? "" : missing(); }
  // Why a check of this frame cannot stand here: "" when it can, and the next check is then due.
  std::string take_check(std::uint32_t frame) {
    // A check beyond the due frame means one was skipped, so the missing one is reported; one
    // before it, or after the last, is merely out of place.
    if (!all_made_ && frame > due_) return missing();
    if (all_made_ || frame < due_) return "a check in frame " + std::to_string(frame) + ", where none is due";
    // Must be settled before due_ moves on: after the step to 250 in a flight of 250 frames, due_
    // equals last_ while that check is still to come.
    all_made_ = due_ == last_;
    due_ = std::min(due_ + REPLAY_CHECK_INTERVAL, last_);
    return "";
  }
  // Why the body cannot end here: "" when every check was made.
  std::string end_fault() const { return all_made_ ? "" : missing(); }

 private:
  std::string missing() const {
    if (due_ == last_) return "no check at the last frame, " + std::to_string(last_);
    return "no check at frame " + std::to_string(due_);
  }
  std::uint32_t last_;
  // The frame of the next check. Once it has reached last_ it stays there, and all_made_ alone
  // tells whether that check was made.
  std::uint32_t due_;
  bool all_made_ = false;
};

// The body's lines, with what they must keep to: frames never go down nor pass the last, a frame has
// at most one check and at most COMMAND_MAX_MOVES moves; in today's format, the checks where they
// must stand.
class Body {
 public:
  // Takes replay.frames now, so the headers must have been read. Moves and checks go straight into
  // the replay given, which has to outlive this object.
  explicit Body(Replay& replay) : replay_(replay), places_(replay.frames) {}

  // Why a line of this frame cannot be taken: "" when it can.
  std::string frame_fault(std::optional<std::uint32_t> frame) const {
    // Both line readers pass the result of parse_u32 unopened and may use *frame only after this
    // returned "".
    if (!frame) return "invalid frame";
    if (*frame < last_frame_)
      return "frame " + std::to_string(*frame) + " before frame " + std::to_string(last_frame_);
    if (*frame > replay_.frames) return "frame " + std::to_string(*frame) + " after the last frame";
    return "";
  }
  void take_frame(std::uint32_t frame) {
    // Counted by frame, not by line: the first format gives each key its own line, and several may
    // fall in one frame.
    if (frame != last_frame_) moves_in_frame_ = 0;
    last_frame_ = frame;
  }
  std::string add_move(std::uint32_t frame, const Move& move) {
    // The first move of a frame settles it for the rest, which share its frame number.
    if (checks_placed() && moves_in_frame_ == 0)
      if (std::string why = places_.command_fault(frame); !why.empty()) return why;
    if (++moves_in_frame_ > COMMAND_MAX_MOVES)
      return "more than " + std::to_string(COMMAND_MAX_MOVES) + " moves in frame " + std::to_string(frame);
    replay_.moves.push_back({frame, move});
    return "";
  }
  std::string add_check(std::uint32_t frame, std::uint32_t checksum) {
    // Looking at the last check is enough, since frame_fault keeps frames from going down.
    if (!replay_.checks.empty() && replay_.checks.back().frame == frame)
      return "a second check in frame " + std::to_string(frame);
    if (checks_placed())
      if (std::string why = places_.take_check(frame); !why.empty()) return why;
    replay_.checks.push_back({frame, checksum});
    return "";
  }
  std::string end_fault() const { return checks_placed() ? places_.end_fault() : ""; }

 private:
  // Earlier formats may carry checks at frames of their own, or none; they are stored without a
  // test of their place.
  bool checks_placed() const { return replay_.format >= REPLAY_FORMAT_VERSION; }

  Replay& replay_;
  CheckPlaces places_;
  std::uint32_t last_frame_ = 0;
  int moves_in_frame_ = 0;
};

// The first format's "<frame> press|release <key>", as the move of the key's action. A release of
// F5..F8 did nothing and is left out.
std::string read_key_line(std::string_view line, Body& body) {
  const std::size_t first = line.find(' ');
  // If there is no first space the search must not run: npos + 1 is 0 and would start again at the
  // front of the line.
  const std::size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
  if (second == std::string_view::npos) return "\"<frame> press|release <key>\" expected";
  const auto frame = parse_u32(line.substr(0, first));
  const std::string_view action = line.substr(first + 1, second - first - 1);
  const std::string_view key_name = line.substr(second + 1);
  const KeyName* key = key_by_name(key_name);
  if (std::string why = body.frame_fault(frame); !why.empty()) return why;
  if (action != PRESS && action != RELEASE) return "press or release expected";
  if (key == nullptr) return "unknown key \"" + shown(key_name) + "\"";
  if (action == RELEASE && !key->released) return "the " + std::string(key->name) + " key is never released";
  // Before the dropped release below, so that even a line which adds no move holds later lines to
  // its frame.
  body.take_frame(*frame);
  if (action == RELEASE && !acts_on_release(key->action)) return "";
  return body.add_move(*frame, {key->action, action == PRESS});
}

std::optional<std::uint32_t> parse_checksum(std::string_view text) {
  if (text.size() != CHECKSUM_DIGITS) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    // hex_value takes upper case as well, for the escapes in quoted text, so it has to be shut out
    // here.
    if (c >= 'A' && c <= 'F') return std::nullopt;  // written in lower case only
    const auto digit = hex_value(c);
    if (!digit) return std::nullopt;
    // Eight digits of four bits fill the 32 bits exactly, so nothing is shifted out: "000000ab"
    // gives 171.
    value = value << 4 | static_cast<std::uint32_t>(*digit);
  }
  return value;
}

// "<frame> check <checksum>" or "<frame> <move> <move>...", a move "<action>" or "-<action>".
std::string read_command_line(std::string_view line, Body& body) {
  const std::size_t first = line.find(' ');
  if (first == std::string_view::npos || first + 1 == line.size())
    return "\"<frame> <action>...\" or \"<frame> check <checksum>\" expected";
  const auto frame = parse_u32(line.substr(0, first));
  if (std::string why = body.frame_fault(frame); !why.empty()) return why;
  body.take_frame(*frame);
  std::string_view rest = line.substr(first + 1);
  // The space after it is required, so a longer word that merely begins with "check" goes on to be
  // looked up as an action.
  if (rest.starts_with(CHECK) && rest.size() > CHECK.size() && rest[CHECK.size()] == ' ') {
    const std::string_view value = rest.substr(CHECK.size() + 1);
    const auto checksum = parse_checksum(value);
    if (!checksum) return "invalid checksum \"" + shown(value) + "\"";
    return body.add_check(*frame, *checksum);
  }
  while (true) {
    // For the last word end is npos, and substr then takes what is left; the same value ends the
    // loop once the move is in.
    const std::size_t end = rest.find(' ');
    std::string_view word = rest.substr(0, end);
    const bool down = !word.starts_with(RELEASE_MARK);
    const auto action = action_of_name(down ? word : word.substr(1));
    if (!action) return "unknown action \"" + shown(word) + "\"";
    if (!down && !acts_on_release(*action)) return "the " + std::string(action_name(*action)) + " action is never let go";
    if (std::string why = body.add_move(*frame, {*action, down}); !why.empty()) return why;
    if (end == std::string_view::npos) return "";
    rest.remove_prefix(end + 1);
  }
}

bool read_body(Lines& lines, int version, Replay& replay, std::string& why) {
  Body body(replay);
  std::string_view line;
  while (lines.next(line)) {
    if (line != END_LINE) {
      why = version == REPLAY_KEYS_FORMAT_VERSION ? read_key_line(line, body) : read_command_line(line, body);
      if (!why.empty()) return false;
      continue;
    }
    why = body.end_fault();
    if (!why.empty()) return false;
    // Even an empty line after the end line is refused; the end line's own newline opens none.
    if (!lines.next(line)) return true;
    why = "text after the end line";
    return false;
  }
  why = "the file ends before its end line";
  return false;
}

ReplayRead malformed(int line, int version, std::string detail) {
  return {.outcome = ReplayRead::MALFORMED, .line = line, .version = version, .detail = std::move(detail)};
}

// The first line: a replay's, and of a version this game reads.
ReplayRead read_version(Lines& lines) {
  std::string_view line;
  if (!lines.next(line) || !line.starts_with(MAGIC)) return {.outcome = ReplayRead::NOT_A_REPLAY};
  // Capped at the largest int, so the casts below keep the value. Zero is refused as no format; a
  // number above today's is well formed and gets its own outcome.
  const auto version = parse_unsigned(line.substr(MAGIC.size()), std::numeric_limits<int>::max());
  if (!version || *version == 0) return malformed(1, 0, "invalid format version");
  if (*version > static_cast<std::uint64_t>(REPLAY_FORMAT_VERSION))
    return {.outcome = ReplayRead::NEWER_VERSION, .version = static_cast<int>(*version)};
  return {.outcome = ReplayRead::READ, .version = static_cast<int>(*version)};
}

}  // namespace

std::string replay_text(const Replay& replay) {
  // Whatever the game holds, only a file that reads back as this very replay is written.
  std::string text = format_replay(replay);
  Replay check;
  // An empty result means nothing may be written. Size comes first and spares the parse. Since
  // parse_replay turns away other rules, a replay whose rules are not today's also ends here.
  if (text.size() > REPLAY_MAX_BYTES || parse_replay(text, check).outcome != ReplayRead::READ ||
      !(check == replay))
    return "";
  return text;
}

ReplayRead parse_replay(std::string_view text, Replay& replay) {
  Lines lines(text);
  ReplayRead read = read_version(lines);
  if (read.outcome != ReplayRead::READ) return read;
  // Filled apart from the caller's replay, which is left alone on every return but the last.
  Replay parsed;
  parsed.format = read.version;
  std::string why;
  if (!read_versions(lines, parsed, why)) return malformed(lines.number(), read.version, why);
  // Tested before the other headers and the body, so a flight under other rules is told as that
  // and not as a malformed file, whatever its later lines hold.
  if (parsed.rules != REPLAY_RULES_VERSION)
    return {.outcome = ReplayRead::OTHER_RULES, .line = lines.number(), .version = read.version,
            .rules = parsed.rules, .game_version = parsed.game_version};
  if (!read_headers(lines, read.version, parsed, why) || !read_body(lines, read.version, parsed, why))
    return malformed(lines.number(), read.version, why);
  replay = std::move(parsed);
  return read;
}

ReplayRead read_replay(const std::string& path, Replay& replay) {
  std::string text;
  const FileRead file = read_whole_file(path, REPLAY_MAX_BYTES, text);
  if (file.outcome == FileRead::ABSENT) return {.outcome = ReplayRead::UNREADABLE, .detail = "no such regular file"};
  if (file.outcome != FileRead::WHOLE)
    return {.outcome = ReplayRead::UNREADABLE, .detail = unread_reason(file, REPLAY_MAX_BYTES)};
  return parse_replay(text, replay);
}

std::string replay_date_text(const Replay& replay) { return date_text(replay.date); }

std::string replay_digest(const Replay& replay) {
  std::string flight(DIGEST_MAGIC);
  append_start(flight, replay);
  append_assists(flight, replay.assists);
  // The checks are left out, and so are profile, date, score, hull, frame count and versions: two
  // replays that differ in those alone have the same digest.
  append_body(flight, replay.moves, {});
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, flight.size(), reinterpret_cast<const std::uint8_t*>(flight.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  std::string out;
  // Two digits a byte, high half first: the 32 bytes of SHA-256 give 64 characters.
  for (const std::uint8_t byte : digest) {
    out += HEX_DIGITS[byte >> 4];
    out += HEX_DIGITS[byte & 0xF];
  }
  return out;
}

std::string replay_read_reason(const ReplayRead& read) {
  switch (read.outcome) {
    case ReplayRead::READ:
      return "a replay";
    case ReplayRead::UNREADABLE:
      return "cannot be read: " + read.detail;
    case ReplayRead::NOT_A_REPLAY:
      return "not a VYA replay";
    case ReplayRead::NEWER_VERSION:
      return "a replay of format " + std::to_string(read.version) +
             ", made by a newer version of the game (this one reads format " +
             std::to_string(REPLAY_FORMAT_VERSION) + ")";
    case ReplayRead::MALFORMED:
      return "line " + std::to_string(read.line) + ": " + read.detail;
    case ReplayRead::OTHER_RULES:
      return "a flight under rules " + std::to_string(read.rules) + " (game " + read.game_version +
             "); this game plays rules " + std::to_string(REPLAY_RULES_VERSION) + " (game " + VYA_GAME_VERSION + ")";
  }
  // Reached only by a value that none of the cases names.
  return "";
}

std::string replay_read_message(const std::string& path, const ReplayRead& read) {
  // The path has not been through printable yet; values quoted from a malformed line went through
  // shown when the detail was made.
  return printable(path) + ": " + replay_read_reason(read);
}
