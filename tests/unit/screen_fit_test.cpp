// Where the 800x600 picture lands in a window of any size, and the size the window opens at on a
// scaled desktop and on a screen smaller than the picture.
#include <gtest/gtest.h>

#include "platform/window.h"
#include "shell/display.h"
#include "shell/game_window.h"

namespace {

struct FitCase {
  int window_w, window_h;
  PictureArea area;
};

TEST(PictureFit, OneFactorCentredWithBarsAndOnlyWholeFactorsSharp) {
  const FitCase cases[] = {
      {800, 600, {0, 0, 800, 600, true}},
      {1600, 1200, {0, 0, 1600, 1200, true}},
      {1000, 600, {100, 0, 800, 600, true}},        // bars at the sides
      {800, 700, {0, 50, 800, 600, true}},          // bars above and below
      {1920, 1080, {240, 0, 1440, 1080, false}},    // factor 1.8
      {2560, 1440, {320, 0, 1920, 1440, false}},    // factor 2.4
      {3840, 2160, {480, 0, 2880, 2160, false}},    // factor 3.6
      {2401, 1800, {0, 0, 2400, 1800, true}},       // factor 3, an odd column left over
      {1000, 1000, {0, 125, 1000, 750, false}},
      {400, 300, {0, 0, 400, 300, false}},          // smaller than the picture: shrunk, smoothed
      {333, 600, {0, 175, 333, 250, false}},        // 249.75 rows rounded to 250
  };
  for (const FitCase& c : cases) {
    EXPECT_EQ(fit_picture(c.window_w, c.window_h), c.area) << c.window_w << "x" << c.window_h;
  }
}

TEST(DesktopScale, GdkScaleOverXftDpiRoundedDownAtLeastOne) {
  struct Case {
    const char* gdk_scale;
    const char* xft_dpi;
    int scale;
  };
  const Case cases[] = {
      {nullptr, nullptr, 1},  {nullptr, "96", 1},   {nullptr, "192", 2},   {nullptr, "144", 1},
      {nullptr, "191.9", 1},  {nullptr, "288", 3},  {nullptr, "48", 1},    {nullptr, "", 1},
      {nullptr, "dpi", 1},    {nullptr, "nan", 1},  {nullptr, "1e300", 16}, {"2", nullptr, 2},
      {"2", "96", 2},         {"1", "192", 1},      {"0", "192", 2},       {"2x", "192", 2},
      {"", "192", 2},         {"-3", nullptr, 1},   {"99999999999999", nullptr, 16},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(desktop_scale(c.gdk_scale, c.xft_dpi), c.scale)
        << (c.gdk_scale ? c.gdk_scale : "(unset)") << " / " << (c.xft_dpi ? c.xft_dpi : "(unset)");
  }
}

TEST(FirstWindowSize, TheScaledPictureAsFarAsItFitsOnTheScreenBelowOnceWhereTheScreenIsSmaller) {
  struct Case {
    int scale, screen_w, screen_h;
    WindowSize size;
  };
  const Case cases[] = {
      {1, 1920, 1080, {800, 600}},   {2, 2560, 1600, {1600, 1200}}, {2, 1920, 1080, {800, 600}},
      {3, 3840, 2160, {2400, 1800}}, {4, 3840, 2160, {2400, 1800}}, {2, 1600, 1200, {1600, 1200}},
      {1, 640, 480, {640, 480}},     {2, 1024, 600, {800, 600}},    {1, 700, 600, {700, 525}},
      {1, 1024, 500, {666, 500}},    {1, 0, 0, {800, 600}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(first_window_size(c.scale, c.screen_w, c.screen_h), c.size)
        << "scale " << c.scale << " on " << c.screen_w << "x" << c.screen_h;
  }
}

}  // namespace
