// Recorded flights played back by the real vya-replay, headless (no window, no display), watched
// through the frame trace, and once drawn in its window, frame for frame the same; and the real
// engine's recordings of flights flown by key presses, played back.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "e2e.h"
#include "file_age.h"
#include "trace_follower.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr const char* TRACE_FILE = "trace.txt";
constexpr int PLAYBACK_TIMEOUT_MS = 300000;
constexpr int MAIN_MENU = 0, SHIP_SELECT = 1, NAV1 = 2, NAV2 = 3, QUIT_PROMPT = 99;
// nav_frame once NAV 1 is won.
constexpr int NAV1_WON = -1;

std::string replay_program() { return std::string(VYA_DIST_DIR) + "/vya-replay"; }
// A headless playback is given no display, so one that opened a window would fail.
const std::map<std::string, std::string> NO_DISPLAY{{"DISPLAY", ""}};
std::map<std::string, std::string> traced_without_display(const std::string& trace) {
  return {{"DISPLAY", ""}, {"VYA_TRACE", trace}};
}
std::string recorded(const std::string& name) { return std::string(VYA_SOURCE_DIR) + "/tests/replays/" + name + ".vyr"; }

std::vector<TracedFrame> read_trace(const std::string& path) {
  std::ifstream in(path);
  std::vector<TracedFrame> frames;
  for (std::string line; std::getline(in, line);) frames.push_back(parse_traced_frame(line));
  return frames;
}

// The game as the trace shows it after one frame of the playback.
struct Mark {
  long frame;
  int game_state, score, hull, nav_frame, enemies_left, game_over, shots_fired;
};

struct RecordedFlight {
  const char* name;
  std::vector<Mark> marks;  // the last one is the playback's last frame
};

// A playback runs exactly the recorded frames. A flight ended by a key (Y in the quit prompt, Enter
// once the ship was lost) ends on the frame before that key; one that ended inside a frame (the
// return to the menu once NAV 2's banners or the game-over banner are over) ends on that frame's
// menu, its score back to 0, the frame before showing the score it ended with.
const RecordedFlight FLIGHTS[] = {
    {"nav1-survived",
     {{1, SHIP_SELECT, 0, 0, 0, 0, 0, 0},
      {1000, NAV1, 600, 100, 998, 0, 0, 18},
      {1504, NAV1, 820, 100, NAV1_WON, 0, 0, 28},
      {1704, NAV2, 2800, 100, NAV1_WON, 10, 0, 0},
      {1705, QUIT_PROMPT, 2800, 100, NAV1_WON, 10, 0, 0}}},
    {"nav2-won",
     {{1702, NAV2, 2800, 100, NAV1_WON, 0, 0, 28},
      {2567, NAV2, 5300, 100, NAV1_WON, 5, 0, 58},
      {3516, NAV2, 9300, 100, NAV1_WON, -1, 0, 116},
      {3517, MAIN_MENU, 0, 100, NAV1_WON, -1, 0, 0}}},
    {"lost-in-nav1",
     {{175, NAV1, 0, 0, 171, 0, 1, 0},
      {323, NAV1, 0, 0, 171, 0, 1, 0},
      {324, MAIN_MENU, 0, 0, 171, 0, 0, 0}}},
    {"lost-in-nav2",
     {{1831, NAV2, 2900, 0, NAV1_WON, 10, 1, 0},
      {1979, NAV2, 2900, 0, NAV1_WON, 10, 1, 0},
      {1980, MAIN_MENU, 0, 0, NAV1_WON, 10, 0, 0}}},
    {"gun-modes",
     {{125, NAV1, 0, 160, 123, 0, 0, 2},
      {200, NAV1, 350, 160, 198, 0, 0, 10},
      {240, QUIT_PROMPT, 350, 160, 237, 0, 0, 12}}},
    {"quit-prompt",
     {{53, NAV1, 0, 80, 51, 0, 0, 0},
      {54, QUIT_PROMPT, 0, 80, 51, 0, 0, 0},
      {64, QUIT_PROMPT, 0, 80, 51, 0, 0, 0},
      {65, NAV1, 0, 80, 52, 0, 0, 0},
      {76, QUIT_PROMPT, 0, 80, 62, 0, 0, 0}}},
    // Lost in NAV 1 and ended by Enter (record the score, start again) 40 frames later: the ship is
    // still lost on the last frame, and the new flight never starts.
    {"lost-and-restarted",
     {{2, NAV1, 0, 80, 1, 0, 0, 0},
      {172, NAV1, 0, 0, 171, 0, 0, 0},
      {173, NAV1, 0, 0, 171, 0, 1, 0},
      {213, NAV1, 0, 0, 171, 0, 1, 0}}},
    // NAV 2 won as nav2-won, the steering on W, A, S, D and fire on the left Ctrl, recorded as
    // commands: the same flight a frame later (its ship selection started on Sarune), played here
    // without those bindings.
    {"rebound-keys",
     {{1703, NAV2, 2800, 100, NAV1_WON, 0, 0, 28},
      {2568, NAV2, 5300, 100, NAV1_WON, 5, 0, 58},
      {3517, NAV2, 9300, 100, NAV1_WON, -1, 0, 116},
      {3518, MAIN_MENU, 0, 100, NAV1_WON, -1, 0, 0}}},
    // The flight that restart began: in flight from the first frame, afresh.
    {"restarted",
     {{1, NAV1, 0, 80, 1, 0, 0, 0},
      {61, NAV1, 0, 80, 61, 0, 0, 0},
      {62, QUIT_PROMPT, 0, 80, 61, 0, 0, 0}}},
    // Today's format. Hold to fire at 75 %: a volley each time the guns have the energy for one.
    {"assisted",
     {{1, SHIP_SELECT, 0, 0, 0, 0, 0, 0},
      {4, NAV1, 0, 100, 2, 0, 0, 2},
      {100, NAV1, 0, 100, 98, 0, 0, 68},
      {173, NAV1, 100, 100, 171, 0, 0, 96},
      {174, QUIT_PROMPT, 100, 100, 171, 0, 0, 96}}},
    // NAV 2 won as nav2-won, recorded after assisted (whose ship the selection starts on).
    {"stage-won",
     {{1504, NAV1, 840, 100, NAV1_WON, 0, 0, 28},
      {1703, NAV2, 2800, 100, NAV1_WON, 10, 0, 0},
      {3516, NAV2, 9300, 100, NAV1_WON, -1, 0, 116},
      {3517, MAIN_MENU, 0, 100, NAV1_WON, -1, 0, 0}}},
};

void PrintTo(const RecordedFlight& flight, std::ostream* out) { *out << flight.name; }

class RecordedFlightPlayback : public ::testing::TestWithParam<RecordedFlight> {};

TEST_P(RecordedFlightPlayback, EndsAsRecordedThroughTheMarkedStates) {
  const RecordedFlight& flight = GetParam();
  XServer x;
  EngineFolder dir;
  ProgramRun run(x, dir.path(), replay_program(), {"--headless", recorded(flight.name)},
                 traced_without_display(dir.file(TRACE_FILE)));
  ASSERT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), 0) << run.stderr_text();
  EXPECT_EQ(run.stderr_text(), "");
  const std::vector<TracedFrame> trace = read_trace(dir.file(TRACE_FILE));
  ASSERT_EQ(static_cast<long>(trace.size()), flight.marks.back().frame);
  for (const Mark& mark : flight.marks) {
    const TracedFrame& seen = trace[mark.frame - 1];
    SCOPED_TRACE("frame " + std::to_string(mark.frame));
    EXPECT_EQ(seen.game_state, mark.game_state);
    EXPECT_EQ(seen.score, mark.score);
    EXPECT_EQ(seen.hull, mark.hull);
    EXPECT_EQ(seen.nav_frame, mark.nav_frame);
    EXPECT_EQ(seen.enemies_left, mark.enemies_left);
    EXPECT_EQ(seen.game_over, mark.game_over);
    EXPECT_EQ(seen.shots_fired, mark.shots_fired);
  }
}

INSTANTIATE_TEST_SUITE_P(Replays, RecordedFlightPlayback, ::testing::ValuesIn(FLIGHTS),
                         [](const auto& info) {
                           std::string name = info.param.name;
                           for (char& c : name)
                             if (c == '-') c = '_';
                           return name;
                         });

std::string file_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// A recorded ending that the flight does not reach: one line naming what differs, status 3.
TEST(ReplayPlayback, AFlightThatEndsOtherwiseThanRecordedSaysHowWithStatus3) {
  const std::string text = file_text(recorded("lost-in-nav1"));
  struct Case {
    std::string from, to, said;
  };
  const Case cases[] = {
      {"\nhull 0\n", "\nhull 5\n", "the flight ended with hull 0 (recorded 5)\n"},
      {"\nframes 324\n", "\nframes 400\n", "the flight ended with frames 324 (recorded 400)\n"},
      {"\nframes 324\n", "\nframes 300\n", "the flight had not ended by frame 300 (score 0, hull 0)\n"},
  };
  for (const Case& c : cases) {
    XServer x;
    EngineFolder dir;
    const std::string changed = replaced(text, c.from, c.to);
    ASSERT_NE(changed, text);
    dir.write("changed.vyr", changed);
    ProgramRun run(x, dir.path(), replay_program(), {"--headless", dir.file("changed.vyr")}, NO_DISPLAY);
    EXPECT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), 3) << c.to;
    EXPECT_EQ(run.stderr_text(), "vya-replay: " + dir.file("changed.vyr") + ": " + c.said);
  }
}

TEST(ReplayPlayback, AScoreChangedInTheFileIsFound) {
  XServer x;
  EngineFolder dir;
  dir.write("changed.vyr", replaced(file_text(recorded("gun-modes")), "\nscore 350\n", "\nscore 351\n"));
  ProgramRun run(x, dir.path(), replay_program(), {"--headless", dir.file("changed.vyr")}, NO_DISPLAY);
  EXPECT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), 3);
  EXPECT_EQ(run.stderr_text(),
            "vya-replay: " + dir.file("changed.vyr") + ": the flight ended with score 350 (recorded 351)\n");
}

// A recording of commands holds the game's checksum every second: a command or a checksum changed
// is found at the first check after it, in one line naming that frame, status 3.
TEST(ReplayPlayback, AFlightThatGoesOtherwiseIsCaughtAtTheFirstCheckAfterward) {
  const std::string text = file_text(recorded("rebound-keys"));
  const struct {
    std::string from, to, said;
  } cases[] = {
      {"\n139 fire\n", "\n140 fire\n",
       "the flight went otherwise than recorded by frame 150 (the game's state has checksum 0c986b06, recorded "
       "b0b4eb24)\n"},
      {"\n25 check 9ea7e2b1\n", "\n25 check 00000000\n",
       "the flight went otherwise than recorded by frame 25 (the game's state has checksum 9ea7e2b1, recorded "
       "00000000)\n"},
  };
  for (const auto& c : cases) {
    XServer x;
    EngineFolder dir;
    const std::string changed = replaced(text, c.from, c.to);
    ASSERT_NE(changed, text);
    dir.write("changed.vyr", changed);
    ProgramRun run(x, dir.path(), replay_program(), {"--unpaced", dir.file("changed.vyr")});
    EXPECT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), 3) << c.to;
    EXPECT_EQ(run.stderr_text(), "vya-replay: " + dir.file("changed.vyr") + ": " + c.said);
  }
}

// Edits of a flight of today's format (hold to fire at 75 %, quit at frame 174, its last check before
// that at 150) that passed before it: the assists in the header, a command in its last second left
// out, changed, moved or added, the checks taken out, a loose version, other rules. Each is found:
// status 3 with the frame where, or 2 for a file that cannot be played, in one line.
TEST(ReplayPlayback, AnEditedFlightOfTodaysFormatIsFoundAssistsCommandsAndEndingAlike) {
  const std::string text = file_text(recorded("assisted"));
  const std::string went = "the flight went otherwise than recorded by frame ";
  const auto without_checks = [](std::string edited) {
    for (std::size_t at; (at = edited.find(" check ")) != std::string::npos;) {
      const std::size_t start = edited.rfind('\n', at) + 1;
      edited.erase(start, edited.find('\n', at) + 1 - start);
    }
    return edited;
  };
  const struct {
    std::string what, edited;
    int status;
    std::string said;
  } cases[] = {
      {"assists edited out",
       replaced(replaced(replaced(text, "\nhold_to_fire 1\n", "\nhold_to_fire 0\n"), "\ngame_speed 75\n",
                         "\ngame_speed 100\n"),
                "\nprofile \"Ace\"\n", "\nprofile \"Bob\"\n"),
       3, went + "25 (the game's state has checksum 5d5a4517, recorded bb7a22ad)"},
      // The guns had 6 of the 10 a laser volley takes: this fire changed nothing in the game.
      {"a fire that did nothing left out", replaced(text, "\n166 fire\n", "\n"), 3,
       went + "174 (the game's state has checksum 78caa1d7, recorded f3cdfb48)"},
      {"a fire that fired left out", replaced(text, "\n158 fire\n", "\n"), 3,
       went + "174 (the game's state has checksum be6664dd, recorded f3cdfb48)"},
      {"a fire made a switch of guns", replaced(text, "\n163 fire\n", "\n163 switch_guns\n"), 3,
       went + "174 (the game's state has checksum 5eb3afbb, recorded f3cdfb48)"},
      {"a fire a frame later", replaced(text, "\n166 fire\n167 right fire\n", "\n167 right fire fire\n"), 3,
       went + "174 (the game's state has checksum 35825b0d, recorded f3cdfb48)"},
      // The last frame's commands: one before the quit's answer, one after it.
      {"a fire before the last answer", replaced(text, "\n174 yes\n", "\n174 fire yes\n"), 3,
       went + "174 (the game's state has checksum b0cdd3bd, recorded f3cdfb48)"},
      {"a fire after the last answer", replaced(text, "\n174 yes\n", "\n174 yes fire\n"), 3,
       "the flight ended at frame 174 with recorded commands still to take"},
      {"every check taken out", without_checks(text), 2, "line 37: no check at frame 25"},
      {"the last check taken out", replaced(text, "\n174 check f3cdfb48\n", "\n"), 2,
       "line 192: no check at the last frame, 174"},
      {"a version of five digits", replaced(text, "\ngame 1.0.0\n", "\ngame 1.90001.0\n"), 2,
       "line 2: invalid game \"1.90001.0\""},
      {"a version below 0", replaced(text, "\ngame 1.0.0\n", "\ngame -5.0.0\n"), 2, "line 2: invalid game \"-5.0.0\""},
      {"a version with a letter", replaced(text, "\ngame 1.0.0\n", "\ngame 1.0x10.0\n"), 2,
       "line 2: invalid game \"1.0x10.0\""},
      {"other rules", replaced(text, "\nrules 1\n", "\nrules 2\n"), 2,
       "a flight under rules 2 (game 1.0.0); this game plays rules 1 (game 1.0.0)"},
  };
  XServer x;
  EngineFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.edited, text);
    dir.write("edited.vyr", c.edited);
    ProgramRun run(x, dir.path(), replay_program(), {"--headless", dir.file("edited.vyr")}, NO_DISPLAY);
    EXPECT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), c.status);
    EXPECT_EQ(run.stderr_text(), "vya-replay: " + dir.file("edited.vyr") + ": " + c.said + "\n");
  }
}

// The verdict of --verify, one JSON line and nothing else on standard output: the ship and assists
// flown and the ending as the playback's own trace shows them on the flight's last frame (the
// shots and hits of both NAVs), the header's seed, profile, date and versions, and the digest of
// the flight, which sha256sum gives for "VYA flight", the seed, ship and assists lines and the
// command lines of the file.
TEST(ReplayVerify, PrintsTheVerdictWithTheFiguresTheFlightsTraceShows) {
  const struct {
    const char* name;
    long last_flown_frame;  // the trace's last frame of the flight before the menu
    int score, hull, shots, hits;
    std::string verdict;
  } cases[] = {
      {"assisted", 174, 100, 100, 96, 3,
       R"({"status":0,"verdict":"played","format":3,"rules":"1","game":"1.0.0","seed":7,"ship":1,)"
       R"("ship_name":"Morrask","profile":"Ace","date":"2026-12-18T06:35:13Z","assists":{"hold_to_fire":true,)"
       R"("game_speed":75},"assisted":true,"score":100,"hull":100,"frames":174,"nav_reached":1,)"
       R"("stage_completed":false,"shots_fired":96,"hits":3,)"
       R"("digest":"33b843fd311f86f15d29ae74ff06550feebe98b5fb5ef642477e4f68f4e3fb28"})"},
      {"stage-won", 3516, 9300, 100, 146, 111,
       R"({"status":0,"verdict":"played","format":3,"rules":"1","game":"1.0.0","seed":7,"ship":1,)"
       R"("ship_name":"Morrask","profile":"Ace","date":"2026-12-18T06:35:13Z","assists":{"hold_to_fire":false,)"
       R"("game_speed":100},"assisted":false,"score":9300,"hull":100,"frames":3517,"nav_reached":2,)"
       R"("stage_completed":true,"shots_fired":146,"hits":111,)"
       R"("digest":"b5eea2d024b8be190d710b0eec150e5e7fc24da1f4a16ca4c6398b2a6b5027e3"})"},
  };
  XServer x;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFolder dir;
    ProgramRun traced(x, dir.path(), replay_program(), {"--headless", recorded(c.name)},
                      traced_without_display(dir.file(TRACE_FILE)));
    ASSERT_EQ(traced.wait_exit(PLAYBACK_TIMEOUT_MS), 0) << traced.stderr_text();
    const TracedFrame last = read_trace(dir.file(TRACE_FILE)).at(c.last_flown_frame - 1);
    EXPECT_EQ(last.score, c.score);
    EXPECT_EQ(last.hull, c.hull);
    EXPECT_EQ(last.flight_shots, c.shots);
    EXPECT_EQ(last.flight_hits, c.hits);

    std::filesystem::remove(dir.file(TRACE_FILE));
    ProgramRun verify(x, dir.path(), replay_program(), {"--verify", recorded(c.name)},
                      traced_without_display(dir.file(TRACE_FILE)));
    EXPECT_EQ(verify.wait_exit(PLAYBACK_TIMEOUT_MS), 0);
    EXPECT_EQ(verify.stdout_text(), c.verdict + "\n");
    EXPECT_EQ(verify.stderr_text(), "");
    EXPECT_FALSE(dir.exists(TRACE_FILE)) << "a verdict writes no file";
  }
}

// Every recorded flight of every format plays to its ending; --verify says which format it is.
TEST(ReplayVerify, EveryRecordedFlightOfEveryFormatPlaysToItsEnding) {
  const std::map<std::string, int> formats = {
      {"assisted.vyr", 3},    {"gun-modes.vyr", 1},      {"lost-and-restarted.vyr", 1}, {"lost-in-nav1.vyr", 1},
      {"lost-in-nav2.vyr", 1}, {"nav1-survived.vyr", 1}, {"nav2-won.vyr", 1},           {"quit-prompt.vyr", 1},
      {"rebound-keys.vyr", 2}, {"restarted.vyr", 1},     {"stage-won.vyr", 3},
  };
  XServer x;
  EngineFolder dir;
  std::map<std::string, int> seen;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(VYA_SOURCE_DIR) + "/tests/replays")) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ProgramRun run(x, dir.path(), replay_program(), {"--verify", entry.path().string()}, NO_DISPLAY);
    EXPECT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), 0) << run.stderr_text();
    const std::string verdict = run.stdout_text();
    EXPECT_TRUE(verdict.starts_with(R"({"status":0,"verdict":"played","format":)")) << verdict;
    EXPECT_EQ(verdict.find('\n'), verdict.size() - 1) << "one line";
    const std::size_t format = verdict.find(R"("format":)") + 9;
    seen[name] = format < verdict.size() ? verdict[format] - '0' : 0;
  }
  EXPECT_EQ(seen, formats);
}

// The digest names the flight: a copy under another pilot's name and date has the same; with one
// command changed it is another flight, and went otherwise (status 3, the frame where, the reason).
TEST(ReplayVerify, TheDigestIsTheSameForAFlightRenamedAndAnotherForOneCommandChanged) {
  const std::string text = file_text(recorded("assisted"));
  const std::string digest = "33b843fd311f86f15d29ae74ff06550feebe98b5fb5ef642477e4f68f4e3fb28";
  XServer x;
  EngineFolder dir;
  dir.write("renamed.vyr", replaced(replaced(text, "\nprofile \"Ace\"\n", "\nprofile \"Zo\xc3\xab \\x1b\"\n"),
                                    "\ndate 2026-12-18T06:35:13Z\n", "\ndate 2027-01-01T00:00:00Z\n"));
  dir.write("changed.vyr", replaced(text, "\n163 fire\n", "\n163 switch_guns\n"));
  ProgramRun renamed(x, dir.path(), replay_program(), {"--verify", dir.file("renamed.vyr")}, NO_DISPLAY);
  EXPECT_EQ(renamed.wait_exit(PLAYBACK_TIMEOUT_MS), 0);
  EXPECT_NE(renamed.stdout_text().find(R"("profile":"Zoë \u001b","date":"2027-01-01T00:00:00Z")"),
            std::string::npos)
      << renamed.stdout_text();
  EXPECT_NE(renamed.stdout_text().find(R"("digest":")" + digest + R"("})"), std::string::npos);

  ProgramRun changed(x, dir.path(), replay_program(), {"--verify", dir.file("changed.vyr")}, NO_DISPLAY);
  EXPECT_EQ(changed.wait_exit(PLAYBACK_TIMEOUT_MS), 3);
  const std::string verdict = changed.stdout_text();
  EXPECT_TRUE(verdict.starts_with(R"({"status":3,"verdict":"went_otherwise","reason":"the flight went otherwise )"
                                  R"(than recorded by frame 174 (the game's state has checksum 5eb3afbb, recorded )"
                                  R"j(f3cdfb48)","format":3,)j"))
      << verdict;
  EXPECT_NE(verdict.find(R"("first_difference":174,"digest":")"), std::string::npos) << verdict;
  EXPECT_EQ(verdict.find(digest), std::string::npos);
}

// A file that cannot be played gives its verdict too: status 2, why, and what its first lines told.
TEST(ReplayVerify, AFileThatCannotBePlayedGivesStatus2AndWhy) {
  XServer x;
  EngineFolder dir;
  dir.write("notes.vyr", "a shopping list\n");
  dir.write("other-rules.vyr", replaced(file_text(recorded("assisted")), "\nrules 1\n", "\nrules 12\n"));
  dir.write("no-last-check.vyr", replaced(file_text(recorded("assisted")), "\n174 check f3cdfb48\n", "\n"));
  const struct {
    std::string name, verdict;
  } cases[] = {
      {"notes.vyr", R"({"status":2,"verdict":"unreadable","reason":"not a VYA replay"})"},
      {"missing.vyr", R"({"status":2,"verdict":"unreadable","reason":"cannot be read: no such regular file"})"},
      {"other-rules.vyr", R"j({"status":2,"verdict":"other_rules","reason":"a flight under rules 12 (game 1.0.0); )j"
                          R"j(this game plays rules 1 (game 1.0.0)","format":3,"rules":"12","game":"1.0.0"})j"},
      {"no-last-check.vyr",
       R"({"status":2,"verdict":"unreadable","reason":"line 192: no check at the last frame, 174","format":3})"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramRun run(x, dir.path(), replay_program(), {"--verify", dir.file(c.name)}, NO_DISPLAY);
    EXPECT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), 2);
    EXPECT_EQ(run.stdout_text(), c.verdict + "\n");
  }
  ProgramRun usage(x, dir.path(), replay_program(), {"--verify"}, NO_DISPLAY);
  EXPECT_EQ(usage.wait_exit(PLAYBACK_TIMEOUT_MS), 2);
  EXPECT_EQ(usage.stdout_text(), "");
  EXPECT_EQ(usage.stderr_text(), "vya-replay: usage: vya-replay [--unpaced | --headless | --verify] FILE\n");
}

// Drawn in the window without pacing, a flight through both NAVs that ends with the ship lost goes
// exactly as it goes headless: the same trace, frame for frame, and the same end.
TEST(ReplayPlayback, DrawnAndHeadlessPlaybacksGoFrameForFrameAlike) {
  XServer x;
  EngineFolder dir;
  ProgramRun drawn(x, dir.path(), replay_program(), {"--unpaced", recorded("lost-in-nav2")},
                   {{"VYA_TRACE", dir.file("drawn.txt")}});
  ASSERT_EQ(drawn.wait_exit(PLAYBACK_TIMEOUT_MS), 0) << drawn.stderr_text();
  ProgramRun headless(x, dir.path(), replay_program(), {"--headless", recorded("lost-in-nav2")},
                      traced_without_display(dir.file("headless.txt")));
  ASSERT_EQ(headless.wait_exit(PLAYBACK_TIMEOUT_MS), 0) << headless.stderr_text();
  EXPECT_EQ(headless.stderr_text(), "");
  const std::string drawn_trace = dir.read("drawn.txt");
  ASSERT_EQ(read_trace(dir.file("drawn.txt")).size(), 1980u);
  EXPECT_TRUE(dir.read("headless.txt") == drawn_trace);
}

// Every file under folder by its path there, with its bytes; a folder or other entry by its path
// alone.
std::map<std::string, std::string> files_under(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const std::string name = std::filesystem::relative(entry.path(), folder).string();
    files[name] = entry.is_regular_file() && !entry.is_symlink() ? file_text(entry.path()) : "(not a file)";
  }
  return files;
}

// The flight a player saved by pressing Enter once the ship was lost (record the score, start
// again), played from the player's folder as it lies there, beside the flight that restart began:
// it ends at the restart as recorded, paced or not, and a changed ending is found. Nothing is
// written: not over last.vyr, not a kept flight, not the settings, and no leftover of a killed save
// is swept. The folder holds no pictures, sounds or songs: they come from the run folder.
TEST(ReplayPlayback, AFlightEndedByARestartEndsThereAndWritesNothing) {
  XServer x;
  EngineFolder dir(false);
  const std::string kept = "replays/2026-12-17_215117_score-000000.vyr";
  std::filesystem::create_directory(dir.file("replays"));
  dir.write(kept, file_text(recorded("lost-and-restarted")));
  dir.write("replays/last.vyr", file_text(recorded("restarted")));
  dir.write("replays/last.vyr.tmp.Ab12Cd", "a save killed an hour ago");
  dir.write("settings.cfg", "[ver]\nid=1.1\n[sound]\nsfxvol=3\nbogus=1\n");
  dir.write("settings.cfg.tmp.Ab12Cd", "a save killed an hour ago");
  for (const char* old : {"replays/last.vyr.tmp.Ab12Cd", "settings.cfg.tmp.Ab12Cd"})
    ASSERT_TRUE(set_file_age(dir.file(old), 60 * 60)) << old;
  dir.write("changed.vyr", replaced(file_text(recorded("lost-and-restarted")), "\nscore 0\n", "\nscore 99999\n"));
  const auto player_files = [&] {
    std::map<std::string, std::string> files = files_under(dir.path());
    for (const char* output : {TRACE_FILE, "stdout.txt", "stderr.txt"}) files.erase(output);
    return files;
  };
  const std::map<std::string, std::string> before = player_files();

  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
    std::string said;
  } runs[] = {
      {"unpaced", {"--unpaced", dir.file(kept)}, 0, ""},
      {"headless", {"--headless", dir.file(kept)}, 0, ""},
      {"paced", {dir.file(kept)}, 0, ""},
      {"paced, its score changed", {dir.file("changed.vyr")}, 3,
       "vya-replay: " + dir.file("changed.vyr") + ": the flight ended with score 0 (recorded 99999)\n"},
  };
  for (const auto& r : runs) {
    SCOPED_TRACE(r.what);
    ProgramRun run(x, dir.path(), replay_program(), r.args, {{"VYA_TRACE", dir.file(TRACE_FILE)}});
    EXPECT_EQ(run.wait_exit(PLAYBACK_TIMEOUT_MS), r.status);
    EXPECT_EQ(run.stderr_text(), r.said);
    EXPECT_EQ(run.stdout_text(), "") << "not even the settings' messages";
    EXPECT_EQ(read_trace(dir.file(TRACE_FILE)).size(), 213u) << "the recorded frames, and no more";
    EXPECT_EQ(player_files(), before);
  }
}

// At the game's pace in its window: the player's keys do nothing to the flight, Esc ends it.
TEST(ReplayPlayback, EscapeEndsAPlaybackEarlyAndNoOtherKeyChangesTheFlight) {
  XServer x;
  EngineFolder dir;
  ProgramRun run(x, dir.path(), replay_program(), {recorded("quit-prompt")}, {{"VYA_TRACE", dir.file(TRACE_FILE)}});
  const std::string window = run.wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "");
  run.focus_window(window);
  for (const char* key : {"Return", "space", "Left", "y"}) ASSERT_TRUE(run.key_seen(window, key)) << key;
  run.key("Escape");
  ASSERT_EQ(run.wait_exit(30000), 0);
  const std::vector<TracedFrame> trace = read_trace(dir.file(TRACE_FILE));
  ASSERT_FALSE(trace.empty());
  EXPECT_LT(trace.size(), 76u) << "ended before the flight did";
  // The flight as recorded, never fired in: the ship selection, NAV 1 from frame 3, the quit prompt
  // from 54, NAV 1 again from 65, the prompt again from 76.
  const auto recorded_state = [](long frame) {
    return frame < 3 ? SHIP_SELECT : frame < 54 ? NAV1 : frame < 65 ? QUIT_PROMPT : frame < 76 ? NAV1 : QUIT_PROMPT;
  };
  for (const TracedFrame& frame : trace) {
    EXPECT_EQ(frame.game_state, recorded_state(frame.frame)) << frame.frame;
    EXPECT_EQ(frame.shots_fired, 0) << frame.frame;
  }
}

// No window is opened for a file that is not a replay this game plays: one line, status 2, at once.
// The line shows the path as it shows the file's values, with no byte a terminal would act on.
TEST(ReplayPlayback, AFileThatIsNoPlayableReplayIsRefusedWithStatus2) {
  XServer x;
  EngineFolder dir;
  dir.write("notes.vyr", "a shopping list\n");
  dir.write("newer.vyr", "VYA replay 4\nwhatever comes next\n");
  // Longer than any flight, with nothing to end it: it would play for years.
  dir.write("endless.vyr",
            "VYA replay 1\ngame 1.0.0\nseed 7\nship 0\nprofile \"Ace\"\ndate 2026-12-15T20:22:26Z\nscore 0\nhull 80\n"
            "frames 4000000000\nend\n");
  dir.write("\x1b]0;title\a.vyr", "a shopping list\n");
  const struct {
    std::string name, shown, message;
  } cases[] = {
      {"notes.vyr", "notes.vyr", "not a VYA replay"},
      {"newer.vyr", "newer.vyr", "a replay of format 4, made by a newer version of the game (this one reads format 3)"},
      {"missing.vyr", "missing.vyr", "cannot be read: no such regular file"},
      {"endless.vyr", "endless.vyr", "line 9: 4000000000 frames, longer than any flight (at most 90000, an hour)"},
      {"\x1b]0;title\a.vyr", "\\x1b]0;title\\x07.vyr", "not a VYA replay"},
  };
  for (const auto& c : cases) {
    ProgramRun run(x, dir.path(), replay_program(), {dir.file(c.name)});
    EXPECT_EQ(run.wait_exit(30000), 2) << c.shown;
    EXPECT_EQ(run.stderr_text(), "vya-replay: " + dir.path() + "/" + c.shown + ": " + c.message + "\n");
  }
}

// The real engine, flown by key presses: its recording in replays/last.vyr plays back to the
// ending it recorded.
class RecordingByTheEngine : public ::testing::Test {
 protected:
  XServer x;
  EngineFolder dir;
  std::unique_ptr<ProgramRun> run;
  std::string window;

  // Traced, with a seed from the clock as a player's game has.
  void SetUp() override {
    run = std::make_unique<ProgramRun>(
        x, dir.path(), dir.engine_path(), std::vector<std::string>{"Ace"},
        std::map<std::string, std::string>{{"VYA_TRACE", dir.file(TRACE_FILE)}, {"VYA_SEED", ""}});
    window = run->wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "");
    run->focus_window(window);
  }

  void keys(const std::vector<const char*>& names) {
    for (const char* name : names) ASSERT_TRUE(run->key_seen(window, name)) << name;
  }

  int played_back(const std::string& file, const std::string& trace = "") {
    ProgramRun playback(x, dir.path(), replay_program(), {"--headless", dir.file(file)},
                        traced_without_display(trace));
    const int status = playback.wait_exit(PLAYBACK_TIMEOUT_MS);
    EXPECT_EQ(playback.stderr_text(), "");
    return status;
  }
};

// A trace line without its frame number and the motion its pictures were shown in (the game's
// smooth, a headless playback's none).
std::string state_of(const std::string& line) {
  const std::size_t state = line.find(' ') + 1;
  return line.substr(state, line.rfind(" smooth_motion=") - state);
}

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The second flight of the run, after one that left its marks (a ram, shots, a quit), plays back
// in a fresh program frame for frame as it was flown: every traced value the same in every frame.
TEST_F(RecordingByTheEngine, AFlightQuitThroughThePromptPlaysBackFrameForFrameAsFlown) {
  keys({"Escape", "Return", "Return", "space", "Left"});
  ASSERT_TRUE(wait_for_frames(x, window, 40));
  keys({"Escape", "y", "Return", "Right", "Return", "Left", "space", "Up", "space", "g", "space"});
  ASSERT_TRUE(wait_for_frames(x, window, 30));
  keys({"Escape", "n", "f", "space", "Escape", "y"});
  ASSERT_TRUE(wait_until(20000, [&] { return dir.exists("replays/last.vyr"); }));
  ASSERT_EQ(played_back("replays/last.vyr", dir.file("playback.txt")), 0);

  run->close_window(window);
  ASSERT_EQ(run->wait_exit(30000), 0);
  const std::vector<std::string> flown = lines_of(dir.read(TRACE_FILE));
  const std::vector<std::string> played = lines_of(dir.read("playback.txt"));
  // The second flight's first frame: the second ship selection's first.
  const auto in_ship_selection = [&](std::size_t i) { return state_of(flown[i]).starts_with("game_state=1 "); };
  std::vector<std::size_t> selections;
  for (std::size_t i = 0; i < flown.size(); ++i)
    if (in_ship_selection(i) && (i == 0 || !in_ship_selection(i - 1))) selections.push_back(i);
  ASSERT_EQ(selections.size(), 2u);
  const std::size_t start = selections[1];
  ASSERT_GT(played.size(), 60u);
  ASSERT_LE(start + played.size(), flown.size());
  for (std::size_t i = 0; i < played.size(); ++i)
    ASSERT_EQ(state_of(played[i]), state_of(flown[start + i])) << "frame " << i + 1 << " of the flight";
}

TEST_F(RecordingByTheEngine, AShipSelectionLeftWithEscapeSavesNothing) {
  keys({"Escape", "Return", "Right", "Escape", "Down", "Return"});
  EXPECT_FALSE(dir.exists("replays"));
}

// Closed in flight: last.vyr as the flight stood, ended as a quit would have ended it.
TEST_F(RecordingByTheEngine, AGameClosedInFlightSavesTheFlightAsItStood) {
  keys({"Escape", "Return", "Return", "Right", "space"});
  ASSERT_TRUE(wait_for_frames(x, window, 40));
  run->close_window(window);
  ASSERT_EQ(run->wait_exit(30000), 0);
  const std::string text = dir.read("replays/last.vyr");
  EXPECT_NE(text.find(" back yes\nend\n"), std::string::npos) << text;
  EXPECT_EQ(played_back("replays/last.vyr"), 0);
}

}  // namespace
