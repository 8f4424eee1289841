/*
 * Runs the frame loop's idle handler on a fake clock and checks when it posts a frame and how long
 * it waits. Time stands still until a test sets fake_now, so nothing really sleeps. The fake
 * functions count posts, add up waits and keep the installed idle callback; SetUp clears these
 * records before putting the clock in place, and TearDown takes it out again.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/frame_clock.h"
#include "shell/frame_loop.h"
#include "state/run.h"
#include "state/world.h"

namespace {

int fake_now = 0;
int posted = 0;
int waited_us = 0;

int fake_elapsed() { return fake_now; }
// Derived from the same fake_now so that both readings agree; widening before the multiplication
// keeps it from overflowing int.
std::int64_t fake_elapsed_us() { return std::int64_t{fake_now} * 1000; }
void fake_wait(int us) { waited_us += us; }
void fake_post() { ++posted; }
void (*installed_idle)() = nullptr;
void fake_set_idle(void (*idle)()) { installed_idle = idle; }
const FrameClock fake_clock{fake_elapsed, fake_elapsed_us, fake_wait, fake_post, fake_set_idle};

class FramePacing : public ::testing::Test {
 protected:
  void SetUp() override {
    vya::run = {};
    vya::flight = {};
    fake_now = 1000;
    posted = 0;
    waited_us = 0;
    installed_idle = nullptr;
    frame_clock.use(&fake_clock);
  }
  void TearDown() override { frame_clock.use(nullptr); }
  void idle_at(int ms) {
    fake_now = ms;
    on_idle();
  }
};

// Hidden, the game gets no idle calls and stands still; shown again, the next idle call posts a
// frame at once and the game goes on from where it stopped.
TEST_F(FramePacing, HiddenWindowStopsTheFramesAndShownAgainResumesThem) {
  on_visibility(1);
  ASSERT_EQ(installed_idle, on_idle);
  fake_now = 1000;
  installed_idle();
  EXPECT_EQ(posted, 1);
  for (int hidden : {0, 2, -1}) {
    on_visibility(1);
    on_visibility(hidden);
    EXPECT_EQ(installed_idle, nullptr) << "visibility " << hidden;
  }
  on_visibility(1);
  ASSERT_EQ(installed_idle, on_idle);
  // 59 seconds after the last frame only one is posted, so the time spent hidden is not made up
  // for.
  fake_now = 60000;
  installed_idle();
  EXPECT_EQ(posted, 2);
  EXPECT_EQ(waited_us, 0);
}

TEST_F(FramePacing, FirstIdleCallPostsAFrameAtOnce) {
  idle_at(5);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(waited_us, 0);
}

TEST_F(FramePacing, FramesComeAtMostEvery40Ms) {
  struct Case {
    int gap;
    int frames;
  } cases[] = {{39, 1}, {40, 2}, {41, 2}};
  // The count includes the frame posted by the first idle call, so 1 means the second call came
  // too early.
  for (const Case& c : cases) {
    SetUp();
    idle_at(1000);
    idle_at(1000 + c.gap);
    EXPECT_EQ(posted, c.frames) << "idle calls " << c.gap << " ms apart";
  }
}

TEST_F(FramePacing, WaitsTowardTheNextFrameButNeverPastIt) {
  idle_at(1000);
  idle_at(1015);
  EXPECT_EQ(posted, 1);
  EXPECT_EQ(waited_us, 24000) << "up to the start of the millisecond the frame is due in";
  idle_at(1039);
  // At 1039 less than a millisecond more may be waited, which keeps the sum under the 25 ms that
  // lay between 1015 and 1040.
  EXPECT_GT(waited_us, 24000);
  EXPECT_LT(waited_us, 25000);
  idle_at(1040);
  EXPECT_EQ(posted, 2);
}

// A flight flown at a slower game speed has fewer ticks a second, on the same clock; the menus,
// and a flight at full speed, keep theirs.
TEST_F(FramePacing, ASlowerGameSpeedSpacesTheFlightsTicks) {
  struct Case {
    int state, speed;
    std::vector<int> gaps;
  };
  // At three quarters speed a tick lasts 40 / 0.75 = 53.33 ms, so ticks fall at 53, 106 and 160:
  // the fraction is carried on, and every third gap is 54. The quit prompt keeps the flight's
  // speed.
  const Case cases[] = {
      {STATE_NAV1, GAME_SPEED_FULL, {40, 40, 40}},
      {STATE_NAV2, GAME_SPEED_THREE_QUARTERS, {53, 53, 54, 53, 53, 54}},
      {STATE_QUIT_PROMPT, GAME_SPEED_HALF, {80, 80}},
      {STATE_MAIN_MENU, GAME_SPEED_HALF, {40, 40}},
  };
  for (const Case& c : cases) {
    SetUp();
    vya::run.game_state = c.state;
    vya::flight.assists.game_speed = c.speed;
    int now = 1000;
    idle_at(now);
    ASSERT_EQ(posted, 1);
    for (std::size_t tick = 0; tick < c.gaps.size(); ++tick) {
      const int gap = c.gaps[tick];
      idle_at(now + gap - 1);
      EXPECT_EQ(posted, static_cast<int>(tick) + 1) << "speed " << c.speed << ": not before " << gap << " ms";
      now += gap;
      idle_at(now);
      EXPECT_EQ(posted, static_cast<int>(tick) + 2) << "speed " << c.speed << ": after " << gap << " ms";
    }
  }
}

}  // namespace
