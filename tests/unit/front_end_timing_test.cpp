// The logo intro's fade and the credits' scroll, frame by frame.
#include <gtest/gtest.h>

#include "screens/credits.h"
#include "screens/intro.h"
#include "state/run.h"

using vya::run;

namespace {

// The brightness each frame draws with: the value before that frame's step.
struct IntroFrame {
  float shown;
  int ends;
};

IntroFrame run_intro_frame() {
  const float shown = run.intro_brightness;
  return {shown, advance_intro_fade()};
}

TEST(IntroFade, RisesTurnsAfterFrame101AndEndsAfterFrame283) {
  vya::run = {};
  int last_frame = 0;
  float peak = -1.0f;
  int peak_frame = 0;
  for (int frame = 1; frame <= 400; ++frame) {
    const IntroFrame f = run_intro_frame();
    if (frame == 1) {
      EXPECT_EQ(f.shown, 0.0f);
    }
    if (f.shown > peak) {
      peak = f.shown;
      peak_frame = frame;
    }
    // From frame 203 on nothing shows: at most the faintest rounding residue above zero.
    if (frame >= 203) {
      EXPECT_LT(f.shown * 255.0f, 0.5f) << "frame " << frame;
    }
    if (f.ends) {
      last_frame = frame;
      break;
    }
  }
  EXPECT_EQ(peak_frame, 102);
  EXPECT_NEAR(peak, 1.01f, 1e-5);
  EXPECT_EQ(last_frame, 283);
  EXPECT_LT(run.intro_brightness, -0.8f);
}

TEST(CreditsScroll, ReachesTheEndAfterExactly750FramesAndRestartsBelow) {
  run.credits_scroll = 0.0;
  for (int frame = 1; frame <= 749; ++frame) {
    advance_credits_scroll();
    wrap_credits_scroll();
  }
  EXPECT_LT(run.credits_scroll, CREDITS_SCROLL_END);
  advance_credits_scroll();
  wrap_credits_scroll();
  EXPECT_EQ(run.credits_scroll, CREDITS_SCROLL_RESTART);
  // Every later pass, from -0.6 up to the end, takes 1050 frames.
  int frames = 0;
  do {
    advance_credits_scroll();
    wrap_credits_scroll();
    ++frames;
  } while (run.credits_scroll != CREDITS_SCROLL_RESTART);
  EXPECT_EQ(frames, 1050);
}

// The credited content keeps to what is true of this project.
TEST(CreditsContent, NameTheTeamAndTheRealLibraries) {
  EXPECT_STREQ(CREDITS_LINES[19].text, "SDL_mixer sound library (with FluidSynth)");
  EXPECT_STREQ(CREDITS_LINES[24].text, COPYRIGHT_LINE);
  EXPECT_STREQ(CREDITS_LINES[25].text, NOTICE_LINE_1);
  EXPECT_STREQ(CREDITS_LINES[26].text, NOTICE_LINE_2);
}

}  // namespace
