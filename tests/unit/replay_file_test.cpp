// Recorded flights as text: what is written reads back as the same flight, any profile name stays
// on its one line, and every file the reader refuses gets its own reason and line.
#include "persist/replay_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "temp_dir.h"

namespace {

// 2026-12-15 18:30:05 UTC.
constexpr std::time_t FLIGHT_DATE = 1797359405;

// The flag says whether the action goes down; in the text a let-go is the action's name with a
// minus in front, as in "97 -right".
constexpr Move down(Action action) { return {action, true}; }
constexpr Move up(Action action) { return {action, false}; }

// A flight of today's format: checks every 25 frames and at its last.
Replay sample_replay() {
  // The values sit at awkward places on purpose of the format: the largest 32-bit seed, quotes
  // inside the profile name, a negative hull. The format and rules fields are left at their
  // defaults, which are the ones replay_text agrees to write.
  Replay replay;
  replay.game_version = "1.0.0";
  replay.seed = 4294967295u;
  replay.ship = 2;
  replay.profile = "Ace \"7\"";
  replay.date = FLIGHT_DATE;
  replay.assists = {1, 75};
  replay.score = 12345;
  replay.hull = -3;
  replay.frames = 120;
  // Moves of one frame share a line in their order here, so frame 0 becomes "0 right confirm", and
  // the same action twice in a frame stays twice, as "110 fire fire". The final move falls on the
  // last frame, which is still inside the flight.
  replay.moves = {{0, down(Action::RIGHT)},   {0, down(Action::CONFIRM)},     {97, up(Action::RIGHT)},
                  {97, down(Action::FIRE)},   {100, down(Action::SWITCH_GUNS)}, {110, down(Action::FIRE)},
                  {110, down(Action::FIRE)},  {120, down(Action::YES)}};
  // 120 is no multiple of 25, so the last check is due only because the flight ends there. The
  // small values show the padding: 0x75 is written as 00000075, always eight lower-case digits.
  replay.checks = {{25, 0xabcd}, {50, 0}, {75, 0x75}, {100, 0xffffffffu}, {120, 0x12345678}};
  return replay;
}

constexpr const char* SAMPLE_TEXT =
    "VYA replay 3\n"
    "game 1.0.0\n"
    "rules 1\n"
    "seed 4294967295\n"
    "ship 2\n"
    "profile \"Ace \\\"7\\\"\"\n"
    "date 2026-12-15T18:30:05Z\n"
    "hold_to_fire 1\n"
    "game_speed 75\n"
    "score 12345\n"
    "hull -3\n"
    "frames 120\n"
    "0 right confirm\n"
    "25 check 0000abcd\n"
    "50 check 00000000\n"
    "75 check 00000075\n"
    "97 -right fire\n"
    "100 check ffffffff\n"
    "100 switch_guns\n"
    "110 fire fire\n"
    "120 check 12345678\n"
    "120 yes\n"
    "end\n";
// The checks of the sample, at the end of its body.
constexpr const char* SAMPLE_CHECKS =
    "25 check 0000abcd\n50 check 00000000\n75 check 00000075\n100 check ffffffff\n120 check 12345678\nend\n";

// The second format: no rules line, checks of the earlier checksum where the recording made them.
Replay commands_replay() {
  // Starts from the sample and changes only what differs in the older text. There is no check at
  // frames 50 or 75, which today's format would refuse and this one accepts.
  Replay replay = sample_replay();
  replay.format = REPLAY_COMMANDS_FORMAT_VERSION;
  replay.frames = 4321;
  replay.moves.back().frame = 4321;
  replay.checks = {{25, 0xabcd}, {100, 0xffffffffu}, {4321, 0x12345678}};
  return replay;
}

constexpr const char* COMMANDS_TEXT =
    "VYA replay 2\n"
    "game 1.0.0\n"
    "seed 4294967295\n"
    "ship 2\n"
    "profile \"Ace \\\"7\\\"\"\n"
    "date 2026-12-15T18:30:05Z\n"
    "hold_to_fire 1\n"
    "game_speed 75\n"
    "score 12345\n"
    "hull -3\n"
    "frames 4321\n"
    "0 right confirm\n"
    "25 check 0000abcd\n"
    "97 -right fire\n"
    "100 check ffffffff\n"
    "100 switch_guns\n"
    "110 fire fire\n"
    "4321 check 12345678\n"
    "4321 yes\n"
    "end\n";

// The first format: keys in place of commands, no assists, no checks.
constexpr const char* KEYS_TEXT =
    "VYA replay 1\n"
    "game 1.0.0\n"
    "seed 4294967295\n"
    "ship 2\n"
    "profile \"Ace \\\"7\\\"\"\n"
    "date 2026-12-15T18:30:05Z\n"
    "score 12345\n"
    "hull -3\n"
    "frames 4321\n"
    "0 press right\n"
    "0 press enter\n"
    "97 release right\n"
    "120 press space\n"
    "4321 press y\n"
    "end\n";

// A text up to its body, followed by lines.
std::string with_body(const std::string& text, const std::string& lines) {
  // The body is found by its first line, which has to begin with frame 0 in every text passed
  // here. Adding 1 keeps the header's last line feed. Without such a line, find gives npos, the
  // sum wraps to 0 and the result is the given lines with no header at all.
  const std::size_t body = text.find("\n0 ") + 1;
  return text.substr(0, body) + lines;
}
// The body's grammar is the same in the second format and today's, which also wants its checks.
std::string with_moves(const std::string& lines) { return with_body(COMMANDS_TEXT, lines); }
std::string with_checked_moves(const std::string& lines) { return with_body(SAMPLE_TEXT, lines); }
std::string with_keys(const std::string& lines) { return with_body(KEYS_TEXT, lines); }

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match is replaced. If `from` is not in the text, find gives npos and replace
  // throws std::out_of_range, so a case that no longer fits the sample text fails instead of
  // testing the unchanged text.
  text.replace(text.find(from), from.size(), to);
  return text;
}
std::string replace_line(const std::string& from, const std::string& to) { return replaced(COMMANDS_TEXT, from, to); }
std::string replace_sample_line(const std::string& from, const std::string& to) {
  return replaced(SAMPLE_TEXT, from, to);
}

TEST(ReplayFile, WritesTheFlightAsTextThatReadsBackAsTheSameFlight) {
  // Writer and reader are each held against the same literal text; a round trip alone would not
  // notice a mistake that both make alike.
  EXPECT_EQ(replay_text(sample_replay()), SAMPLE_TEXT);
  Replay read;
  const ReplayRead result = parse_replay(SAMPLE_TEXT, read);
  ASSERT_EQ(result.outcome, ReplayRead::READ) << replay_read_message("sample", result);
  EXPECT_EQ(read, sample_replay());
}

// A file of the second format reads as it always did, and is never written again in it.
TEST(ReplayFile, AFileOfTheSecondFormatReadsAsItAlwaysDid) {
  Replay read;
  ASSERT_EQ(parse_replay(COMMANDS_TEXT, read).outcome, ReplayRead::READ);
  EXPECT_EQ(read, commands_replay());
  EXPECT_EQ(read.rules, 1);
  // An empty string is how replay_text refuses, here because the replay read keeps its older
  // format number.
  EXPECT_EQ(replay_text(read), "");
  Replay without_checks;
  EXPECT_EQ(parse_replay(with_moves("1 up\nend\n"), without_checks).outcome, ReplayRead::READ) << "checks optional";
}

TEST(ReplayFile, EveryActionHasItsNameAndOnlyTheSteeringIsLetGo) {
  const std::vector<std::pair<Action, std::string>> actions = {
      {Action::CONFIRM, "confirm"},   {Action::BACK, "back"},
      {Action::FIRE, "fire"},         {Action::FULL_GUNS, "full_guns"},
      {Action::SWITCH_GUNS, "switch_guns"}, {Action::MISSILES, "missiles"},
      {Action::NO, "no"},             {Action::YES, "yes"},
      {Action::LEFT, "left"},         {Action::RIGHT, "right"},
      {Action::UP, "up"},             {Action::DOWN, "down"},
      {Action::SOUND, "sound"},       {Action::MUSIC, "music"},
      {Action::SOUND_VOLUME, "sound_volume"}, {Action::MUSIC_VOLUME, "music_volume"}};
  // A new action makes this fail until it gets a row in the table, so none goes without a checked
  // name.
  ASSERT_EQ(actions.size(), static_cast<std::size_t>(ACTION_COUNT));
  for (const auto& [action, name] : actions) {
    // Relies on the four directions standing together in the enum, from LEFT to DOWN.
    const bool steering = action >= Action::LEFT && action <= Action::DOWN;
    Replay replay = sample_replay();
    // Frames 1 and 2 come before the first check at frame 25, so the expected text is simply the
    // moves followed by SAMPLE_CHECKS.
    replay.moves = {{1, down(action)}, {2, up(action)}};
    const std::string text = replay_text(replay);
    if (steering) {
      EXPECT_EQ(text, with_checked_moves("1 " + name + "\n2 -" + name + "\n" + SAMPLE_CHECKS));
    } else {
      EXPECT_EQ(text, "") << name << " does nothing as it is let go";
      // With the let-go removed the same replay is written, so the let-go was the only reason for
      // the refusal.
      replay.moves.pop_back();
      EXPECT_EQ(replay_text(replay), with_checked_moves("1 " + name + "\n" + SAMPLE_CHECKS));
    }
  }
}

// Each key of the first format is the action it always stood for; a release of F5..F8 did
// nothing and is left out, so the flight plays as it always did.
TEST(ReplayFile, AFileOfKeysReadsAsTheCommandsItsKeysStoodFor) {
  Replay read;
  ASSERT_EQ(parse_replay(KEYS_TEXT, read).outcome, ReplayRead::READ);
  Replay expected = commands_replay();
  // What the first format has no lines for is expected at its default or empty: the assists and
  // the checks. The moves are those of KEYS_TEXT, with enter as CONFIRM, space as FIRE and y as
  // YES.
  expected.format = REPLAY_KEYS_FORMAT_VERSION;
  expected.assists = {};
  expected.checks.clear();
  expected.moves = {{0, down(Action::RIGHT)}, {0, down(Action::CONFIRM)}, {97, up(Action::RIGHT)},
                    {120, down(Action::FIRE)}, {4321, down(Action::YES)}};
  EXPECT_EQ(read, expected);

  const std::vector<std::pair<std::string, Action>> keys = {
      {"enter", Action::CONFIRM},      {"esc", Action::BACK},         {"space", Action::FIRE},
      {"f", Action::FULL_GUNS},        {"g", Action::SWITCH_GUNS},    {"m", Action::MISSILES},
      {"n", Action::NO},               {"y", Action::YES},            {"left", Action::LEFT},
      {"right", Action::RIGHT},        {"up", Action::UP},            {"down", Action::DOWN},
      {"f5", Action::SOUND},           {"f6", Action::MUSIC},         {"f7", Action::SOUND_VOLUME},
      {"f8", Action::MUSIC_VOLUME}};
  for (const auto& [key, action] : keys) {
    // In this enum the directions and the four sound actions all come from LEFT onwards, and those
    // are the keys whose release the first format allows. Releasing any other key is refused, so
    // no release line is written for them.
    const bool released = action >= Action::LEFT;
    const std::string lines = "1 press " + key + "\n" + (released ? "2 release " + key + "\n" : "") + "end\n";
    ASSERT_EQ(parse_replay(with_keys(lines), read).outcome, ReplayRead::READ) << key;
    std::vector<ReplayMove> moves = {{1, down(action)}};
    // For f5 the text has a press in frame 1 and a release in frame 2, yet only the press is
    // expected. For left both are. The exact comparison also shows that `read`, used again for
    // each key, has its moves replaced and not added to.
    if (acts_on_release(action)) moves.push_back({2, up(action)});
    EXPECT_EQ(read.moves, moves) << key;
  }
}

TEST(ReplayFile, AnyProfileNameStaysOnItsLineAndReadsBackWhole) {
  // Quotes and backslashes get a backslash; bytes below 0x20 and 0x7f become \x with two
  // lower-case digits. Bytes from 0x80 up stay as they are, even where they are not valid UTF-8.
  // The name \x41 has to have its backslash doubled, or it would read back as "A". The name with a
  // nul is built with its length, 8, because a plain literal would end at the nul.
  const std::vector<std::pair<std::string, std::string>> names = {
      {"", "\"\""},
      {"Ace", "\"Ace\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"two\nlines\r", "\"two\\x0alines\\x0d\""},
      {std::string("nul\0tab\t", 8), "\"nul\\x00tab\\x09\""},
      {"del\x7f\x1b", "\"del\\x7f\\x1b\""},
      {"Zo\xc3\xab \xe2\x9c\x88", "\"Zo\xc3\xab \xe2\x9c\x88\""},
      {"\xff\xfe\x80", "\"\xff\xfe\x80\""},
      {"end", "\"end\""},
      {"\\x41", "\"\\\\x41\""},
      {std::string(5000, 'W'), "\"" + std::string(5000, 'W') + "\""},
  };
  for (const auto& [name, written] : names) {
    Replay replay = sample_replay();
    replay.profile = name;
    const std::string text = replay_text(replay);
    // The whole text is compared, so a name may change nothing but its own line.
    EXPECT_EQ(text, replace_sample_line("\"Ace \\\"7\\\"\"", written)) << written;
    Replay read;
    EXPECT_EQ(parse_replay(text, read).outcome, ReplayRead::READ) << written;
    EXPECT_EQ(read.profile, name) << written;
  }
}

TEST(ReplayFile, ReadsLinesEndedByCarriageReturnAndLineFeed) {
  std::string text;
  for (char c : std::string(SAMPLE_TEXT)) text += c == '\n' ? std::string("\r\n") : std::string(1, c);
  Replay read;
  ASSERT_EQ(parse_replay(text, read).outcome, ReplayRead::READ);
  EXPECT_EQ(read, sample_replay());
  text.pop_back();  // the last line without its line feed
  text.pop_back();
  // Both end bytes are gone, so the text stops right after "end" and still counts as complete.
  EXPECT_EQ(parse_replay(text, read).outcome, ReplayRead::READ);
}

struct Refused {
  std::string what;
  std::string text;
  ReplayRead::Outcome outcome;
  int line;
  std::string message;  // the whole line replay_read_message gives for a file "f.vyr"
};

TEST(ReplayFile, RefusesEachFaultWithItsReasonAndLine) {
  // Gives one line for frame 1: a count of 2 makes "1 fire fire" and a line feed.
  const auto fires_in_frame_1 = [](int count) {
    std::string line = "1";
    for (int i = 0; i < count; ++i) line += " fire";
    return line + "\n";
  };
  // Exactly as many moves as a frame may hold. Alone it is accepted at the end of this test; with
  // one more fire on the line before, it is refused, so the limit counts the frame and not the
  // line.
  const std::string full_frame = fires_in_frame_1(COMMAND_MAX_MOVES);
  const std::vector<Refused> cases = {
      {"empty", "", ReplayRead::NOT_A_REPLAY, 0, "f.vyr: not a VYA replay"},
      {"settings", "[ver]\nid=1.1\n", ReplayRead::NOT_A_REPLAY, 0, "f.vyr: not a VYA replay"},
      {"binary", std::string("\x7f" "ELF\0\1", 6), ReplayRead::NOT_A_REPLAY, 0, "f.vyr: not a VYA replay"},
      {"newer", replace_line("replay 2", "replay 4"), ReplayRead::NEWER_VERSION, 0,
       "f.vyr: a replay of format 4, made by a newer version of the game (this one reads format 3)"},
      {"version 0", replace_line("replay 2", "replay 0"), ReplayRead::MALFORMED, 1, "f.vyr: line 1: invalid format version"},
      {"version huge", replace_line("replay 2", "replay 99999999999999999999"), ReplayRead::MALFORMED, 1,
       "f.vyr: line 1: invalid format version"},
      {"header cut", "VYA replay 2\ngame 1.0.0\n", ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: the file ends before its \"seed\" line"},
      {"header order", replace_line("seed 4294967295\nship 2", "ship 2\nseed 4294967295"), ReplayRead::MALFORMED, 3,
       "f.vyr: line 3: \"seed\" expected"},
      {"version word", replace_line("game 1.0.0", "game 1.0 beta"), ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: invalid game \"1.0 beta\""},
      {"version part too long", replace_line("game 1.0.0", "game 1.90001.0"), ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: invalid game \"1.90001.0\""},
      {"version sign", replace_line("game 1.0.0", "game -5.0.0"), ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: invalid game \"-5.0.0\""},
      {"version letter", replace_line("game 1.0.0", "game 1.0x10.0"), ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: invalid game \"1.0x10.0\""},
      {"version of two numbers", replace_line("game 1.0.0", "game 1.0"), ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: invalid game \"1.0\""},
      {"version of four numbers", replace_line("game 1.0.0", "game 1.0.0.0"), ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: invalid game \"1.0.0.0\""},
      {"version leading zero", replace_line("game 1.0.0", "game 1.00.0"), ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: invalid game \"1.00.0\""},
      {"version empty part", replace_line("game 1.0.0", "game 1..0"), ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: invalid game \"1..0\""},
      {"seed overflow", replace_line("4294967295", "4294967296"), ReplayRead::MALFORMED, 3,
       "f.vyr: line 3: invalid seed \"4294967296\""},
      {"seed sign", replace_line("4294967295", "+1"), ReplayRead::MALFORMED, 3, "f.vyr: line 3: invalid seed \"+1\""},
      {"ship", replace_line("ship 2", "ship 3"), ReplayRead::MALFORMED, 4, "f.vyr: line 4: invalid ship \"3\""},
      {"profile unquoted", replace_line("\"Ace \\\"7\\\"\"", "Ace"), ReplayRead::MALFORMED, 5,
       "f.vyr: line 5: invalid profile \"Ace\""},
      {"profile bare quote", replace_line("\\\"7\\\"", "\"7\""), ReplayRead::MALFORMED, 5,
       "f.vyr: line 5: invalid profile \"\"Ace \"7\"\"\""},
      {"profile escape", replace_line("\\\"7", "\\q7"), ReplayRead::MALFORMED, 5,
       "f.vyr: line 5: invalid profile \"\"Ace \\q7\\\"\"\""},
      {"profile short hex", replace_line("\\\"7\\\"\"", "\\x4\""), ReplayRead::MALFORMED, 5,
       "f.vyr: line 5: invalid profile \"\"Ace \\x4\"\""},
      {"profile control", replace_line("Ace ", "Ace\t"), ReplayRead::MALFORMED, 5,
       "f.vyr: line 5: invalid profile \"\"Ace\\x09\\\"7\\\"\"\""},
      {"no day", replace_line("12-15T", "02-30T"), ReplayRead::MALFORMED, 6,
       "f.vyr: line 6: invalid date \"2026-02-30T18:30:05Z\""},
      {"local date", replace_line("05Z", "05+01"), ReplayRead::MALFORMED, 6,
       "f.vyr: line 6: invalid date \"2026-12-15T18:30:05+01\""},
      {"hold to fire", replace_line("hold_to_fire 1", "hold_to_fire 2"), ReplayRead::MALFORMED, 7,
       "f.vyr: line 7: invalid hold_to_fire \"2\""},
      {"no assists", replace_line("hold_to_fire 1\ngame_speed 75\n", ""), ReplayRead::MALFORMED, 7,
       "f.vyr: line 7: \"hold_to_fire\" expected"},
      {"game speed", replace_line("game_speed 75", "game_speed 60"), ReplayRead::MALFORMED, 8,
       "f.vyr: line 8: invalid game_speed \"60\""},
      {"long value", replace_line("score 12345", "score 1" + std::string(60, '0')), ReplayRead::MALFORMED, 9,
       "f.vyr: line 9: invalid score \"1" + std::string(39, '0') + "\u2026\""},
      {"score overflow", replace_line("score 12345", "score 2147483648"), ReplayRead::MALFORMED, 9,
       "f.vyr: line 9: invalid score \"2147483648\""},
      {"hull", replace_line("hull -3", "hull --3"), ReplayRead::MALFORMED, 10, "f.vyr: line 10: invalid hull \"--3\""},
      {"an hour and a frame", replace_line("frames 4321", "frames 90001"), ReplayRead::MALFORMED, 11,
       "f.vyr: line 11: 90001 frames, longer than any flight (at most 90000, an hour)"},
      {"frames", replace_line("frames 4321", "frames -1"), ReplayRead::MALFORMED, 11,
       "f.vyr: line 11: invalid frames \"-1\""},
      {"frame back", with_moves("5 up\n4 -up\nend\n"), ReplayRead::MALFORMED, 13, "f.vyr: line 13: frame 4 before frame 5"},
      {"check back", with_moves("50 check 00000000\n25 check 00000000\nend\n"), ReplayRead::MALFORMED, 13,
       "f.vyr: line 13: frame 25 before frame 50"},
      {"frame past", with_moves("4322 up\nend\n"), ReplayRead::MALFORMED, 12,
       "f.vyr: line 12: frame 4322 after the last frame"},
      {"frame not a number", with_moves("x1 up\nend\n"), ReplayRead::MALFORMED, 12, "f.vyr: line 12: invalid frame"},
      {"unknown action", with_moves("1 fire jump\nend\n"), ReplayRead::MALFORMED, 12,
       "f.vyr: line 12: unknown action \"jump\""},
      {"escape in action", with_moves("1 \x1b[2J\nend\n"), ReplayRead::MALFORMED, 12,
       "f.vyr: line 12: unknown action \"\\x1b[2J\""},
      {"action case", with_moves("1 Fire\nend\n"), ReplayRead::MALFORMED, 12, "f.vyr: line 12: unknown action \"Fire\""},
      {"a key's name", with_moves("1 space\nend\n"), ReplayRead::MALFORMED, 12, "f.vyr: line 12: unknown action \"space\""},
      {"fire let go", with_moves("1 -fire\nend\n"), ReplayRead::MALFORMED, 12,
       "f.vyr: line 12: the fire action is never let go"},
      {"two spaces", with_moves("1  up\nend\n"), ReplayRead::MALFORMED, 12, "f.vyr: line 12: unknown action \"\""},
      {"no move", with_moves("1\nend\n"), ReplayRead::MALFORMED, 12,
       "f.vyr: line 12: \"<frame> <action>...\" or \"<frame> check <checksum>\" expected"},
      {"frame too full", with_moves(fires_in_frame_1(COMMAND_MAX_MOVES + 1) + "end\n"), ReplayRead::MALFORMED, 12,
       "f.vyr: line 12: more than 32 moves in frame 1"},
      {"frame too full over two lines", with_moves("1 fire\n" + full_frame + "end\n"), ReplayRead::MALFORMED, 13,
       "f.vyr: line 13: more than 32 moves in frame 1"},
      {"checksum short", with_moves("25 check abcd\nend\n"), ReplayRead::MALFORMED, 12,
       "f.vyr: line 12: invalid checksum \"abcd\""},
      {"checksum upper case", with_moves("25 check 0000ABCD\nend\n"), ReplayRead::MALFORMED, 12,
       "f.vyr: line 12: invalid checksum \"0000ABCD\""},
      {"two checks", with_moves("25 check 00000000\n25 check 00000000\nend\n"), ReplayRead::MALFORMED, 13,
       "f.vyr: line 13: a second check in frame 25"},
      {"cut short", with_moves("1 up\n"), ReplayRead::MALFORMED, 12, "f.vyr: line 12: the file ends before its end line"},
      // Today's format: the rules, and a check every 25 frames and at the last, before its command.
      {"no rules", replace_sample_line("rules 1\n", ""), ReplayRead::MALFORMED, 3, "f.vyr: line 3: \"rules\" expected"},
      {"rules not a number", replace_sample_line("rules 1", "rules one"), ReplayRead::MALFORMED, 3,
       "f.vyr: line 3: invalid rules \"one\""},
      {"other rules", replace_sample_line("rules 1", "rules 2"), ReplayRead::OTHER_RULES, 3,
       "f.vyr: a flight under rules 2 (game 1.0.0); this game plays rules 1 (game 1.0.0)"},
      {"no checks", with_checked_moves("0 right\n97 fire\nend\n"), ReplayRead::MALFORMED, 14,
       "f.vyr: line 14: no check at frame 25"},
      {"a check left out", replaced(SAMPLE_TEXT, "50 check 00000000\n", ""), ReplayRead::MALFORMED, 15,
       "f.vyr: line 15: no check at frame 50"},
      {"no last check", replaced(SAMPLE_TEXT, "120 check 12345678\n", ""), ReplayRead::MALFORMED, 21,
       "f.vyr: line 21: no check at the last frame, 120"},
      {"no check at all", with_checked_moves("end\n"), ReplayRead::MALFORMED, 13, "f.vyr: line 13: no check at frame 25"},
      {"a check out of place", replaced(SAMPLE_TEXT, "50 check", "51 check"), ReplayRead::MALFORMED, 15,
       "f.vyr: line 15: no check at frame 50"},
      {"a check where none is due", replaced(SAMPLE_TEXT, "97 -right", "97 check 00000000\n97 -right"),
       ReplayRead::MALFORMED, 17, "f.vyr: line 17: a check in frame 97, where none is due"},
      {"the last check after its command", replaced(SAMPLE_TEXT, "120 check 12345678\n120 yes\n", "120 yes\n120 check 12345678\n"),
       ReplayRead::MALFORMED, 21, "f.vyr: line 21: no check at the last frame, 120"},
      {"after end", with_moves("end\n\n"), ReplayRead::MALFORMED, 13, "f.vyr: line 13: text after the end line"},
      // The first format's own lines.
      {"keys: unknown key", with_keys("1 press jump\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: unknown key \"jump\""},
      {"keys: an action's name", with_keys("1 press fire\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: unknown key \"fire\""},
      {"keys: ordinary release", with_keys("1 release space\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: the space key is never released"},
      {"keys: action", with_keys("1 hold up\nend\n"), ReplayRead::MALFORMED, 10, "f.vyr: line 10: press or release expected"},
      {"keys: short input", with_keys("1 up\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: \"<frame> press|release <key>\" expected"},
      {"keys: frame back", with_keys("5 press up\n4 release up\nend\n"), ReplayRead::MALFORMED, 11,
       "f.vyr: line 11: frame 4 before frame 5"},
      {"keys: a check", with_keys("25 check 00000000\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: press or release expected"},
      {"keys: assists", replaced(KEYS_TEXT, "score", "hold_to_fire 0\nscore"), ReplayRead::MALFORMED, 7,
       "f.vyr: line 7: \"score\" expected"},
  };
  for (const Refused& refused : cases) {
    // The replay passed in is already filled, so a reader that stored header fields before finding
    // a fault further down would show in the last comparison. An empty one could hide that where a
    // default happened to match.
    Replay replay = sample_replay();
    const Replay before = replay;
    const ReplayRead read = parse_replay(refused.text, replay);
    EXPECT_EQ(read.outcome, refused.outcome) << refused.what;
    EXPECT_EQ(read.line, refused.line) << refused.what;
    EXPECT_EQ(replay_read_message("f.vyr", read), refused.message) << refused.what;
    EXPECT_EQ(replay, before) << refused.what << ": a refused file changes nothing";
  }
  Replay read;
  // The accepted side of the limits refused above: no moves, 32 moves in one frame, and 90000
  // frames where 90001 is too many. The first also has no checks, which the second format allows.
  EXPECT_EQ(parse_replay(with_moves("end\n"), read).outcome, ReplayRead::READ) << "no command at all";
  EXPECT_EQ(parse_replay(with_moves(full_frame + "end\n"), read).outcome, ReplayRead::READ) << "a full frame";
  EXPECT_EQ(parse_replay(replace_line("frames 4321", "frames 90000"), read).outcome, ReplayRead::READ) << "an hour";
}

TEST(ReplayFile, WritesNothingThatWouldNotReadBack) {
  // Each entry spoils a good replay in one respect. The date 253402300800 is the first second of
  // the year 10000, which no longer fits a four-digit year. Erasing at index 1 drops the check at
  // frame 50. A move in frame 1 added at the end follows one in frame 120. ACTION_COUNT used as an
  // action is one past the last. A profile of REPLAY_MAX_BYTES is over the limit once the other
  // lines are added.
  const std::vector<std::pair<std::string, void (*)(Replay&)>> faults = {
      {"ship", [](Replay& r) { r.ship = REPLAY_SHIPS; }},
      {"negative ship", [](Replay& r) { r.ship = -1; }},
      {"year 10000", [](Replay& r) { r.date = 253402300800; }},
      {"before 1970", [](Replay& r) { r.date = -1; }},
      {"version with a blank", [](Replay& r) { r.game_version = "1.0 beta"; }},
      {"version of five digits", [](Replay& r) { r.game_version = "1.90001.0"; }},
      {"an earlier format", [](Replay& r) { r.format = REPLAY_COMMANDS_FORMAT_VERSION; }},
      {"other rules", [](Replay& r) { r.rules = REPLAY_RULES_VERSION + 1; }},
      {"a check left out", [](Replay& r) { r.checks.erase(r.checks.begin() + 1); }},
      {"no last check", [](Replay& r) { r.checks.pop_back(); }},
      {"no version", [](Replay& r) { r.game_version = ""; }},
      {"game speed", [](Replay& r) { r.assists.game_speed = 60; }},
      {"hold to fire", [](Replay& r) { r.assists.hold_to_fire = 2; }},
      {"frame past the end", [](Replay& r) { r.moves.push_back({r.frames + 1, down(Action::UP)}); }},
      {"frames out of order", [](Replay& r) { r.moves.push_back({1, down(Action::UP)}); }},
      {"checks out of order", [](Replay& r) { r.checks.push_back({1, 0}); }},
      {"two checks in a frame", [](Replay& r) { r.checks.push_back(r.checks.back()); }},
      {"unknown action", [](Replay& r) { r.moves.push_back({r.frames, down(static_cast<Action>(ACTION_COUNT))}); }},
      {"fire let go", [](Replay& r) { r.moves.push_back({r.frames, up(Action::FIRE)}); }},
      {"a frame too full", [](Replay& r) { r.moves.insert(r.moves.begin(), COMMAND_MAX_MOVES + 1, {0, down(Action::FIRE)}); }},
      {"too large", [](Replay& r) { r.profile.assign(REPLAY_MAX_BYTES, 'x'); }},
      {"longer than any flight", [](Replay& r) { r.frames = REPLAY_MAX_FRAMES + 1; }},
  };
  for (const auto& [what, fault] : faults) {
    // A fresh sample for each entry, so faults do not pile up and hide one another.
    Replay replay = sample_replay();
    fault(replay);
    EXPECT_EQ(replay_text(replay), "") << what;
  }
}

// The digest is the SHA-256 of the flight's seed, ship, assists and commands, as sha256sum gives
// it for "VYA flight\nseed 4294967295\nship 2\nhold_to_fire 1\ngame_speed 75\n0 right confirm\n
// 97 -right fire\n100 switch_guns\n110 fire fire\n120 yes\n": the same for any copy of the flight,
// another for any other flight.
TEST(ReplayFile, TheDigestNamesTheFlightAndNothingElse) {
  const std::string sample = "8b591eba74656ebedf40e62d7f20483dedcf458ea823ebee1c4b35fe1ccf301d";
  EXPECT_EQ(replay_digest(sample_replay()), sample);
  // None of these goes into the digested text, so it stays the same. The changed checks and the
  // changed frame count no longer fit the 25-frame rule, and the digest comes out all the same: it
  // does not depend on the replay being one that replay_text would write.
  const std::vector<std::pair<std::string, void (*)(Replay&)>> copies = {
      {"renamed", [](Replay& r) { r.profile = "Someone else"; }},
      {"redated", [](Replay& r) { r.date += 86400; }},
      {"another ending", [](Replay& r) { r.score = 1; r.hull = 2; r.frames = 4000; }},
      {"other checks", [](Replay& r) { r.checks = {{25, 1}}; }},
      {"another game version", [](Replay& r) { r.game_version = "2.0.0"; }},
  };
  for (const auto& [what, change] : copies) {
    Replay replay = sample_replay();
    change(replay);
    EXPECT_EQ(replay_digest(replay), sample) << what;
  }
  // One change for each thing that is digested. moves[5] is the first of the two fires in frame
  // 110, so changing it gives "110 switch_guns fire" and erasing it leaves "110 fire".
  const std::vector<std::pair<std::string, void (*)(Replay&)>> others = {
      {"seed", [](Replay& r) { r.seed = 1; }},
      {"ship", [](Replay& r) { r.ship = 0; }},
      {"hold to fire", [](Replay& r) { r.assists.hold_to_fire = 0; }},
      {"game speed", [](Replay& r) { r.assists.game_speed = 100; }},
      {"a command changed", [](Replay& r) { r.moves[5].move.action = Action::SWITCH_GUNS; }},
      {"a command moved", [](Replay& r) { r.moves[5].frame = 111; }},
      {"a command left out", [](Replay& r) { r.moves.erase(r.moves.begin() + 5); }},
  };
  for (const auto& [what, change] : others) {
    Replay replay = sample_replay();
    change(replay);
    EXPECT_NE(replay_digest(replay), sample) << what;
  }
}

TEST(ReplayFile, ReadsOnlyARegularFileOfBoundedSize) {
  TempDir dir(test_output_dir());
  dir.write("good.vyr", SAMPLE_TEXT);
  Replay read;
  EXPECT_EQ(read_replay(dir.file("good.vyr"), read).outcome, ReplayRead::READ);
  EXPECT_EQ(read, sample_replay());

  // truncate lengthens the file with zero bytes to one byte over the limit, so nothing that large
  // has to be built in memory. The good replay still stands at its start, which leaves size as the
  // reason for the refusal.
  ASSERT_EQ(truncate(dir.file("good.vyr").c_str(), REPLAY_MAX_BYTES + 1), 0);
  ReplayRead large = read_replay(dir.file("good.vyr"), read);
  EXPECT_EQ(large.outcome, ReplayRead::UNREADABLE);
  // The name in the message is the one handed to replay_read_message, not the path that was read,
  // hence big.vyr for good.vyr.
  EXPECT_EQ(replay_read_message("big.vyr", large), "big.vyr: cannot be read: larger than 16 MiB");

  ASSERT_EQ(mkdir(dir.file("folder.vyr").c_str(), 0700), 0);
  // A folder can be there and still be no file to read, so both names get the same reason.
  for (const std::string name : {"missing.vyr", "folder.vyr"}) {
    const ReplayRead absent = read_replay(dir.file(name), read);
    EXPECT_EQ(absent.outcome, ReplayRead::UNREADABLE) << name;
    EXPECT_EQ(replay_read_message(name, absent), name + ": cannot be read: no such regular file");
  }
  // `read` has held the sample since the first, successful read; the three failed ones in between
  // were all given the same object.
  EXPECT_EQ(read, sample_replay()) << "a file not read changes nothing";
}

}  // namespace
