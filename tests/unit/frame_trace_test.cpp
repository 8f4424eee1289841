/*
 * Checks a frame trace at three levels: the text of one line for a given game state, the file as
 * it stands after each frame, and the one message left on stderr when the file fails. The game
 * state sits in globals that the tests write directly and the trace reads, so the fixture resets
 * them around each test. The line cases call frame_trace_line alone, with the frame number passed
 * in. The file tests take a FrameTrace through open and then after_frame, which counts the frames
 * itself.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <optional>
#include <string>

#include "shell/frame_trace.h"
#include "shell/presentation.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"
#include "temp_dir.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::ship;
using vya::stage;

namespace {

// set_up is a plain function pointer, so the lambdas in the table capture nothing and reach the
// game through its globals. The frame number stands apart because it is an argument of the line,
// not game state.
struct LineCase {
  const char* name;
  void (*set_up)();
  long frame;
  const char* line;
};

// Each set_up starts from the reset state and names only what differs, so the expected lines also
// pin the program-start values of untouched fields, such as main_menu_item=1. A key added to the
// line has to be added here and in the literals of the file test below.
const LineCase LINE_CASES[] = {
    {"program start", [] {}, 1,
     "frame=1 game_state=-1 screen_loaded=0 main_menu_item=1 settings_item=1 selected_ship=0 score=0 hull=0 "
     "gun_energy=0.00 shots_fired=0 nav_frame=0 enemies_left=0 game_over=0 flight_shots=0 flight_hits=0 controls_row=1 binding_wait=0 "
     "smooth_motion=0"},
    {"menu cursors",
     [] {
       run.game_state = STATE_SETTINGS;
       run.screen_loaded = 1;
       run.main_menu_item = 3;
       run.settings_item = 5;
       run.selected_ship = SHIP_TESSALINE;
     },
     250,
     "frame=250 game_state=100 screen_loaded=1 main_menu_item=3 settings_item=5 selected_ship=2 score=0 hull=0 "
     "gun_energy=0.00 shots_fired=0 nav_frame=0 enemies_left=0 game_over=0 flight_shots=0 flight_hits=0 controls_row=1 binding_wait=0 "
     "smooth_motion=0"},
    {"controls screen waiting for a key",
     [] {
       run.game_state = STATE_CONTROLS;
       run.screen_loaded = 1;
       run.settings_item = 6;
       run.controls_row = 5;
       run.binding_wait = 1;
     },
     40,
     "frame=40 game_state=104 screen_loaded=1 main_menu_item=1 settings_item=6 selected_ship=0 score=0 hull=0 "
     "gun_energy=0.00 shots_fired=0 nav_frame=0 enemies_left=0 game_over=0 flight_shots=0 flight_hits=0 controls_row=5 binding_wait=1 "
     "smooth_motion=0"},
    // Shots fired: 3 hit, 2 missed, 3 still flying from anywhere in the list.
    {"flight",
     [] {
       run.game_state = STATE_NAV1;
       run.screen_loaded = 1;
       run.selected_ship = SHIP_MORRASK;
       flight.score = 1234;
       ship.hull = 75;
       ship.gun_energy = 87.5;
       progress.shots_hit = 3;
       progress.shots_missed = 2;
       // Slots 0, 5 and the last leave gaps on purpose: a count that stopped at the first inactive
       // slot would find one shot and give shots_fired=6 instead of 3 + 2 + 3 = 8.
       nav.player_shots[0].active = 1;
       nav.player_shots[5].active = 1;
       nav.player_shots[MAX_PLAYER_SHOTS - 1].active = 1;
       // These two come out under keys of their own, flight_shots and flight_hits, and take no
       // part in the shots_fired=8 worked out from progress and nav.
       flight.shots_fired = 20;  // NAV 1's and NAV 2's
       flight.hits = 7;
       stage.nav_frame = 1499;
       nav.enemies_left = 6;
       set_motion(Motion::SMOOTH);
     },
     123456,
     "frame=123456 game_state=2 screen_loaded=1 main_menu_item=1 settings_item=1 selected_ship=1 score=1234 "
     "hull=75 gun_energy=87.50 shots_fired=8 nav_frame=1499 enemies_left=6 game_over=0 flight_shots=20 flight_hits=7 "
     "controls_row=1 binding_wait=0 "
     "smooth_motion=1"},
    // Energy capped by a damaged hull is a fraction: two decimals, rounded.
    {"ship lost at NAV 2",
     [] {
       run.game_state = STATE_NAV2;
       run.screen_loaded = 1;
       flight.score = 98765;
       // The 200.0 makes this a floating-point division, 133.333..., printed as 133.33. With
       // integers it would be 133 and print as 133.00.
       ship.gun_energy = 200.0 * 2 / 3;
       progress.shots_hit = 40;
       stage.nav_frame = 2;
       nav.enemies_left = 1;
       flight.game_over = 1;
     },
     7,
     "frame=7 game_state=3 screen_loaded=1 main_menu_item=1 settings_item=1 selected_ship=0 score=98765 hull=0 "
     "gun_energy=133.33 shots_fired=40 nav_frame=2 enemies_left=1 game_over=1 flight_shots=0 flight_hits=0 controls_row=1 binding_wait=0 "
     "smooth_motion=0"},
};

// The game at its program-start values and in classic motion, left so for the next test.
class FrameTraceTest : public ::testing::Test {
 protected:
  static void reset() {
    reset_game_state();
    set_motion(Motion::CLASSIC);
  }
  void SetUp() override { reset(); }
  // The globals outlive the fixture, and TearDown also runs after a failed ASSERT, so a test that
  // stops halfway still leaves the starting values behind.
  void TearDown() override { reset(); }
};

TEST_F(FrameTraceTest, ALineHoldsTheScreenCursorsAndFlightAsKeyValueWords) {
  for (const LineCase& c : LINE_CASES) {
    SCOPED_TRACE(c.name);
    // SetUp runs once per test, not once per case. Without this reset the misses and flying shots
    // of "flight" would carry over, and "ship lost at NAV 2" would show 40 + 2 + 3 = 45 shots
    // fired instead of 40.
    reset();
    c.set_up();
    EXPECT_EQ(frame_trace_line(c.frame), c.line);
  }
}

// Each line is on disk whole as soon as its frame is done, numbered from the first frame.
TEST_F(FrameTraceTest, EmptiesTheFileThenWritesEachFrameWholeAtOnce) {
  TempDir dir;
  // Old content is needed here: only then does the empty read after open show that the file was
  // cut to nothing rather than appended to.
  dir.write("trace.txt", "a trace of an earlier run\n");
  FrameTrace trace;
  trace.open(dir.file("trace.txt").c_str());
  ASSERT_TRUE(trace.tracing());
  EXPECT_EQ(dir.read("trace.txt"), "");

  trace.after_frame();
  const std::string first =
      "frame=1 game_state=-1 screen_loaded=0 main_menu_item=1 settings_item=1 selected_ship=0 score=0 hull=0 "
      "gun_energy=0.00 shots_fired=0 nav_frame=0 enemies_left=0 game_over=0 flight_shots=0 flight_hits=0 controls_row=1 binding_wait=0 "
      "smooth_motion=0\n";
  // Read while the trace is still open, so the line must already have left any buffer of the
  // process, its newline included.
  EXPECT_EQ(dir.read("trace.txt"), first);
  run.game_state = STATE_MAIN_MENU;
  trace.after_frame();
  EXPECT_EQ(dir.read("trace.txt"),
            first + "frame=2 game_state=0 screen_loaded=0 main_menu_item=1 settings_item=1 selected_ship=0 score=0 "
                    "hull=0 gun_energy=0.00 shots_fired=0 nav_frame=0 enemies_left=0 game_over=0 flight_shots=0 flight_hits=0 controls_row=1 "
                    "binding_wait=0 smooth_motion=0\n");
}

// The file-size limit, lowered for one test: a write past it fails (the signal it sends ignored).
class FileSizeLimit {
 public:
  // The signal is ignored before the limit goes down, and the destructor undoes the two in
  // reverse, so at no point can a write past the limit end the process through SIGXFSZ.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_signal_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops. The hard one is kept because a process without privileges could
    // not raise it again, and the destructor could not restore the old state.
    const rlimit lowered{bytes, old_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &lowered);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_signal_);
  }

 private:
  rlimit old_{};
  void (*old_signal_)(int) = nullptr;
};

// A trace that cannot be opened or written is named once, and the game runs on untraced. Only a
// regular file is opened: a pipe nobody reads is refused at once rather than waited on.
TEST_F(FrameTraceTest, AFileThatCannotBeOpenedOrWrittenIsNamedOnceAndTheGameRunsUntraced) {
  TempDir dir;
  const std::string missing = dir.file("no such folder/trace.txt");
  // The name holds an escape byte, which the expected message spells out as the four characters
  // \x1b, so a terminal showing it receives no control sequence.
  const std::string pipe = dir.file("pipe\x1b[2J");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string full = dir.file("full.txt");
  const struct {
    std::string path;
    std::string message;
    rlim_t size_limit = 0;  // bytes a file may grow to; 0: no limit of the test's
  } cases[] = {
      {missing, "engine: frame trace " + missing + " not written: No such file or directory\n"},
      {pipe, "engine: frame trace " + dir.path() + "/pipe\\x1b[2J not written: not a regular file\n"},
      {"/dev/null", "engine: frame trace /dev/null not written: not a regular file\n"},
      {dir.path(), "engine: frame trace " + dir.path() + " not written: not a regular file\n"},
      {full, "engine: frame trace " + full + " ended at frame 1: File too large\n", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    FrameTrace trace;
    // The limit covers the whole process, including the file that gtest captures stderr in. Its
    // 100 bytes must therefore leave room for the message yet be fewer than one trace line, which
    // runs to over 200. The optional ends with the loop body, so the next case writes without a
    // limit.
    std::optional<FileSizeLimit> limit;
    if (c.size_limit != 0) limit.emplace(c.size_limit);
    testing::internal::CaptureStderr();
    trace.open(c.path.c_str());
    trace.after_frame();
    // The second frame is what tests "once": the captured text is compared whole, so a repeated
    // message fails the case just as a missing one does.
    trace.after_frame();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    EXPECT_FALSE(trace.tracing());
  }
}

}  // namespace
