/*
 * Puts the options reader and writer through a small table of two sections, first on text and then
 * on real files in a temporary folder. The section callbacks share the one global `kept`, so a
 * test sets it before writing and looks there after loading. It carries over from test to test,
 * and what a load leaves in it depends on the load resetting the sections first. Lines that cannot
 * be used are counted in left_out and told in the report, while the lines around them still take
 * effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "persist/options.h"
#include "temp_dir.h"

namespace {

// Two sections of a made-up owner: [look] takes colour=red|blue, [keys] any key=value pair, so
// the tests see what the file keeps and what it leaves out.
struct Fixture {
  std::string colour = "red";
  std::string keys;
};
Fixture kept;

constexpr OptionSection SECTIONS[] = {
    {"look", [] { kept.colour = "red"; },
     [](std::string_view key, std::string_view value) {
       // Returning false is what gets a line told as "not understood"; kept.colour stays as it
       // was.
       if (key != "colour" || (value != "red" && value != "blue")) return false;
       kept.colour = value;
       return true;
     },
     [](std::string& text) { text += "colour=" + kept.colour + "\n"; }},
    {"keys", [] { kept.keys.clear(); },
     [](std::string_view key, std::string_view value) {
       // Appending shows the order and number of pairs taken: without the reset, a second load of
       // fire=f would leave "fire:f;fire:f;".
       kept.keys += std::string(key) + ":" + std::string(value) + ";";
       return true;
     },
     [](std::string& text) { text += "fire=space\n"; }},
};

OptionsRead load(const std::string& text) { return load_options_text(text, SECTIONS); }

TEST(OptionsFile, WrittenFileReadsBackTheSame) {
  kept.colour = "blue";
  const std::string text = options_file_text(SECTIONS);
  EXPECT_EQ(text, "[look]\ncolour=blue\n\n[keys]\nfire=space\n");
  kept = {};
  EXPECT_EQ(load(text).left_out, 0);
  EXPECT_EQ(kept.colour, "blue");
  EXPECT_EQ(kept.keys, "fire:space;");
}

TEST(OptionsFile, BlanksCarriageReturnsAndCommentsAreNoLines) {
  EXPECT_EQ(load("# mine\r\n\r\n [ look ] \r\n  colour = blue \r\n").left_out, 0);
  EXPECT_EQ(kept.colour, "blue");
}

TEST(OptionsFile, EachBadLineIsToldAndLeftOutTheRestHolds) {
  struct Case {
    const char* line;
    const char* told;
  };
  const Case cases[] = {
      {"colour blue", "line 2 left out (not key=value): colour blue"},
      {"colour=green", "line 2 left out (not understood): colour=green"},
      {"[sound]", "line 2 left out (no such section): [sound]"},
      {"\x1b]0;x\x07=1", "line 2 left out (not understood): \\x1b]0;x\\x07=1"},
  };
  for (const Case& c : cases) {
    const OptionsRead read = load(std::string("[look]\n") + c.line + "\n[keys]\nfire=f\n");
    EXPECT_EQ(read.left_out, 1) << c.line;
    // The report starts with a blank because the file loader puts the path in front of it; the
    // text here has no path.
    EXPECT_EQ(read.report, std::string(" ") + c.told + "\n");
    EXPECT_EQ(kept.keys, "fire:f;") << c.line;
  }
}

TEST(OptionsFile, LinesOutsideAKnownSectionAreLeftOutAndDefaultsHold) {
  kept.colour = "blue";
  // The three are the pair before any section, the unknown header itself and the pair under it.
  EXPECT_EQ(load("colour=blue\n[other]\ncolour=blue\n").left_out, 3);
  EXPECT_EQ(kept.colour, "red");
}

TEST(OptionsFile, AFloodOfBadLinesIsToldInFewLines) {
  // 1000 bad lines with 990 summed up means ten are told singly; the second case is one over, for
  // the singular "line".
  const struct {
    int bad_lines;
    const char* last_told;
  } cases[] = {
      {1000, ": 990 more lines left out\n"},
      {OPTIONS_REPORTED_LINES_MAX + 1, ": 1 more line left out\n"},
  };
  for (const auto& c : cases) {
    std::string text;
    for (int i = 0; i < c.bad_lines; i++) text += "junk\n";
    const OptionsRead read = load(text);
    EXPECT_EQ(read.left_out, c.bad_lines);
    const std::string& told = read.report;
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), OPTIONS_REPORTED_LINES_MAX + 1);
    EXPECT_TRUE(told.ends_with(c.last_told)) << told;
  }
}

// Each line names the file in full, whatever folder the game runs in.
TEST(OptionsFile, WhatIsLeftOutIsToldNamingTheWholePath) {
  TempDir dir;
  dir.write("options.cfg", "[look]\ncolour=green\n");
  ScopedChdir cwd(dir.path());
  testing::internal::CaptureStderr();
  EXPECT_TRUE(load_options_file(OPTIONS_FILE, SECTIONS));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "engine: " + dir.file("options.cfg") + " line 2 left out (not understood): colour=green\n");
}

TEST(OptionsFile, SavedThroughTheFileAndReadBack) {
  TempDir dir;
  const std::string path = dir.file("options.cfg");
  EXPECT_TRUE(load_options_file(path.c_str(), SECTIONS));  // none yet: the defaults
  kept.colour = "blue";
  ASSERT_TRUE(save_options_file(path.c_str(), SECTIONS));
  kept = {};
  EXPECT_TRUE(load_options_file(path.c_str(), SECTIONS));
  EXPECT_EQ(kept.colour, "blue");
}

TEST(OptionsFile, AFileTooLargeIsNotReadNorWrittenOver) {
  TempDir dir;
  const std::string path = dir.file("options.cfg");
  // The filler is one long comment line, so size is the only thing wrong: 19 bytes over the limit.
  const std::string large = "[look]\ncolour=blue\n" + std::string(OPTIONS_MAX_BYTES, '#');
  dir.write("options.cfg", large);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(load_options_file(path.c_str(), SECTIONS));
  // Saving refuses as well, or the defaults would replace a file whose content was never taken in.
  EXPECT_FALSE(save_options_file(path.c_str(), SECTIONS));
  const std::string told = testing::internal::GetCapturedStderr();
  EXPECT_EQ(kept.colour, "red");
  EXPECT_EQ(dir.read("options.cfg"), large);
  EXPECT_NE(told.find("not read: larger than"), std::string::npos) << told;
}

}  // namespace
