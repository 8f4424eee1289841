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

Replay sample_replay() {
  Replay replay;
  replay.game_version = "1.0.0";
  replay.seed = 4294967295u;
  replay.ship = 2;
  replay.profile = "Ace \"7\"";
  replay.date = FLIGHT_DATE;
  replay.score = 12345;
  replay.hull = -3;
  replay.frames = 4321;
  replay.inputs = {{0, ReplayKey::RIGHT, true}, {0, ReplayKey::ENTER, true},
                   {97, ReplayKey::RIGHT, false}, {120, ReplayKey::SPACE, true},
                   {4321, ReplayKey::Y, true}};
  return replay;
}

constexpr const char* SAMPLE_TEXT =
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

// The sample's text up to its inputs, followed by lines.
std::string with_inputs(const std::string& lines) {
  const std::string text = SAMPLE_TEXT;
  return text.substr(0, text.find("0 press right")) + lines;
}

std::string replace_line(const std::string& from, const std::string& to) {
  std::string text = SAMPLE_TEXT;
  text.replace(text.find(from), from.size(), to);
  return text;
}

TEST(ReplayFile, WritesTheFlightAsTextThatReadsBackAsTheSameFlight) {
  EXPECT_EQ(replay_text(sample_replay()), SAMPLE_TEXT);
  Replay read;
  const ReplayRead result = parse_replay(SAMPLE_TEXT, read);
  ASSERT_EQ(result.outcome, ReplayRead::READ) << replay_read_message("sample", result);
  EXPECT_EQ(read, sample_replay());
}

TEST(ReplayFile, EveryKeyHasItsNameAndOnlySpecialKeysAreReleased) {
  const std::vector<std::pair<ReplayKey, std::string>> keys = {
      {ReplayKey::ENTER, "enter"}, {ReplayKey::ESC, "esc"}, {ReplayKey::SPACE, "space"},
      {ReplayKey::F, "f"},         {ReplayKey::G, "g"},     {ReplayKey::M, "m"},
      {ReplayKey::N, "n"},         {ReplayKey::Y, "y"},     {ReplayKey::LEFT, "left"},
      {ReplayKey::RIGHT, "right"}, {ReplayKey::UP, "up"},   {ReplayKey::DOWN, "down"},
      {ReplayKey::F5, "f5"},       {ReplayKey::F6, "f6"},   {ReplayKey::F7, "f7"},
      {ReplayKey::F8, "f8"}};
  ASSERT_EQ(keys.size(), static_cast<std::size_t>(REPLAY_KEY_COUNT));
  for (const auto& [key, name] : keys) {
    const bool special = key >= ReplayKey::LEFT;
    Replay replay = sample_replay();
    replay.inputs = {{1, key, true}, {2, key, false}};
    const std::string text = replay_text(replay);
    if (special) {
      EXPECT_EQ(text, with_inputs("1 press " + name + "\n2 release " + name + "\nend\n"));
    } else {
      EXPECT_EQ(text, "") << name << ": an ordinary key is never released";
      replay.inputs.pop_back();
      EXPECT_EQ(replay_text(replay), with_inputs("1 press " + name + "\nend\n"));
    }
  }
}

TEST(ReplayFile, AnyProfileNameStaysOnItsLineAndReadsBackWhole) {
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
    EXPECT_EQ(text, replace_line("\"Ace \\\"7\\\"\"", written)) << written;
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
  const std::string header_end = with_inputs("");
  const std::vector<Refused> cases = {
      {"empty", "", ReplayRead::NOT_A_REPLAY, 0, "f.vyr: not a VYA replay"},
      {"settings", "[ver]\nid=1.1\n", ReplayRead::NOT_A_REPLAY, 0, "f.vyr: not a VYA replay"},
      {"binary", std::string("\x7f" "ELF\0\1", 6), ReplayRead::NOT_A_REPLAY, 0, "f.vyr: not a VYA replay"},
      {"newer", replace_line("replay 1", "replay 2"), ReplayRead::NEWER_VERSION, 0,
       "f.vyr: a replay of format 2, made by a newer version of the game (this one reads format 1)"},
      {"version 0", replace_line("replay 1", "replay 0"), ReplayRead::MALFORMED, 1, "f.vyr: line 1: invalid format version"},
      {"version huge", replace_line("replay 1", "replay 99999999999999999999"), ReplayRead::MALFORMED, 1,
       "f.vyr: line 1: invalid format version"},
      {"header cut", "VYA replay 1\ngame 1.0.0\n", ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: the file ends before its \"seed\" line"},
      {"header order", replace_line("seed 4294967295\nship 2", "ship 2\nseed 4294967295"), ReplayRead::MALFORMED, 3,
       "f.vyr: line 3: \"seed\" expected"},
      {"version word", replace_line("game 1.0.0", "game 1.0 beta"), ReplayRead::MALFORMED, 2,
       "f.vyr: line 2: invalid game \"1.0 beta\""},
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
      {"long value", replace_line("score 12345", "score 1" + std::string(60, '0')), ReplayRead::MALFORMED, 7,
       "f.vyr: line 7: invalid score \"1" + std::string(39, '0') + "\u2026\""},
      {"escape in key", with_inputs("1 press \x1b[2J\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: unknown key \"\\x1b[2J\""},
      {"no day", replace_line("12-15T", "02-30T"), ReplayRead::MALFORMED, 6,
       "f.vyr: line 6: invalid date \"2026-02-30T18:30:05Z\""},
      {"local date", replace_line("05Z", "05+01"), ReplayRead::MALFORMED, 6,
       "f.vyr: line 6: invalid date \"2026-12-15T18:30:05+01\""},
      {"score overflow", replace_line("score 12345", "score 2147483648"), ReplayRead::MALFORMED, 7,
       "f.vyr: line 7: invalid score \"2147483648\""},
      {"hull", replace_line("hull -3", "hull --3"), ReplayRead::MALFORMED, 8, "f.vyr: line 8: invalid hull \"--3\""},
      {"an hour and a frame", replace_line("frames 4321", "frames 90001"), ReplayRead::MALFORMED, 9,
       "f.vyr: line 9: 90001 frames, longer than any flight (at most 90000, an hour)"},
      {"frames", replace_line("frames 4321", "frames -1"), ReplayRead::MALFORMED, 9,
       "f.vyr: line 9: invalid frames \"-1\""},
      {"frame back", with_inputs("5 press up\n4 release up\nend\n"), ReplayRead::MALFORMED, 11,
       "f.vyr: line 11: frame 4 before frame 5"},
      {"frame past", with_inputs("4322 press up\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: frame 4322 after the last frame"},
      {"frame not a number", with_inputs("x1 press up\nend\n"), ReplayRead::MALFORMED, 10, "f.vyr: line 10: invalid frame"},
      {"unknown key", with_inputs("1 press jump\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: unknown key \"jump\""},
      {"key case", with_inputs("1 press Space\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: unknown key \"Space\""},
      {"ordinary release", with_inputs("1 release space\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: the space key is never released"},
      {"action", with_inputs("1 hold up\nend\n"), ReplayRead::MALFORMED, 10, "f.vyr: line 10: press or release expected"},
      {"two spaces", with_inputs("1  press up\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: press or release expected"},
      {"short input", with_inputs("1 up\nend\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: \"<frame> press|release <key>\" expected"},
      {"cut short", with_inputs("1 press up\n"), ReplayRead::MALFORMED, 10,
       "f.vyr: line 10: the file ends before its end line"},
      {"after end", with_inputs("end\n\n"), ReplayRead::MALFORMED, 11, "f.vyr: line 11: text after the end line"},
  };
  for (const Refused& refused : cases) {
    Replay replay = sample_replay();
    replay.inputs.clear();
    const Replay before = replay;
    const ReplayRead read = parse_replay(refused.text, replay);
    EXPECT_EQ(read.outcome, refused.outcome) << refused.what;
    EXPECT_EQ(read.line, refused.line) << refused.what;
    EXPECT_EQ(replay_read_message("f.vyr", read), refused.message) << refused.what;
    EXPECT_EQ(replay, before) << refused.what << ": a refused file changes nothing";
  }
  Replay read;
  EXPECT_EQ(parse_replay(header_end + "end\n", read).outcome, ReplayRead::READ) << "no input at all";
  EXPECT_EQ(parse_replay(replace_line("frames 4321", "frames 90000"), read).outcome, ReplayRead::READ) << "an hour";
}

TEST(ReplayFile, WritesNothingThatWouldNotReadBack) {
  const std::vector<std::pair<std::string, void (*)(Replay&)>> faults = {
      {"ship", [](Replay& r) { r.ship = REPLAY_SHIPS; }},
      {"negative ship", [](Replay& r) { r.ship = -1; }},
      {"year 10000", [](Replay& r) { r.date = 253402300800; }},
      {"before 1970", [](Replay& r) { r.date = -1; }},
      {"version with a blank", [](Replay& r) { r.game_version = "1.0 beta"; }},
      {"no version", [](Replay& r) { r.game_version = ""; }},
      {"frame past the end", [](Replay& r) { r.inputs.push_back({r.frames + 1, ReplayKey::UP, true}); }},
      {"frames out of order", [](Replay& r) { r.inputs.push_back({1, ReplayKey::UP, true}); }},
      {"unknown key", [](Replay& r) { r.inputs.push_back({r.frames, static_cast<ReplayKey>(REPLAY_KEY_COUNT), true}); }},
      {"too large", [](Replay& r) { r.profile.assign(REPLAY_MAX_BYTES, 'x'); }},
      {"longer than any flight", [](Replay& r) { r.frames = REPLAY_MAX_FRAMES + 1; }},
  };
  for (const auto& [what, fault] : faults) {
    Replay replay = sample_replay();
    fault(replay);
    EXPECT_EQ(replay_text(replay), "") << what;
  }
}

TEST(ReplayFile, ReadsOnlyARegularFileOfBoundedSize) {
  TempDir dir(test_output_dir());
  dir.write("good.vyr", SAMPLE_TEXT);
  Replay read;
  EXPECT_EQ(read_replay(dir.file("good.vyr"), read).outcome, ReplayRead::READ);
  EXPECT_EQ(read, sample_replay());

  ASSERT_EQ(truncate(dir.file("good.vyr").c_str(), REPLAY_MAX_BYTES + 1), 0);
  ReplayRead large = read_replay(dir.file("good.vyr"), read);
  EXPECT_EQ(large.outcome, ReplayRead::UNREADABLE);
  EXPECT_EQ(replay_read_message("big.vyr", large), "big.vyr: cannot be read: larger than 16 MiB");

  ASSERT_EQ(mkdir(dir.file("folder.vyr").c_str(), 0700), 0);
  for (const std::string name : {"missing.vyr", "folder.vyr"}) {
    const ReplayRead absent = read_replay(dir.file(name), read);
    EXPECT_EQ(absent.outcome, ReplayRead::UNREADABLE) << name;
    EXPECT_EQ(replay_read_message(name, absent), name + ": cannot be read: no such regular file");
  }
  EXPECT_EQ(read, sample_replay()) << "a file not read changes nothing";
}

}  // namespace
