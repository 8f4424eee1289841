// The game on screens of any size: full screen on a 1920x1080 server, the window resized, and the
// first window size on a scaled desktop. Each X server here has no window manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <utility>
#include <vector>
#include <string>

#include "e2e.h"

// After the test framework, whose names X's macros (None, Bool) would replace.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int DEADLINE_MS = 30000;
// The main menu's title logo spans these rows of the 800x600 picture, counted from its bottom.
constexpr int LOGO_BOTTOM_ROW = 449;
constexpr int LOGO_TOP_ROW = 511;
// A column belongs to the logo when this share of its rows in the logo's band is lit; a star
// lights at most a few.
constexpr double LOGO_COLUMN_SHARE = 0.25;

struct Geometry {
  int x = 0, y = 0, w = 0, h = 0;
};

Geometry geometry(ProgramRun& run, const std::string& window) {
  Geometry g;
  const std::string text = run.xdotool("getwindowgeometry --shell " + window);
  const auto value = [&text](const char* key) {
    const size_t at = text.find(key);
    return at == std::string::npos ? -1 : std::atoi(text.c_str() + at + std::string(key).size());
  };
  g.x = value("X=");
  g.y = value("Y=");
  g.w = value("WIDTH=");
  g.h = value("HEIGHT=");
  return g;
}

bool sized(ProgramRun& run, const std::string& window, int w, int h) {
  const Geometry g = geometry(run, window);
  return g.w == w && g.h == h;
}

// The white "active profile" line at the bottom left of the picture, which starts at column x0
// (smoothed, its pixels are near white; stars are pink).
bool main_menu_shown(const WindowPixels& p, int x0, int y0, int factor_percent) {
  int white = 0;
  for (int y = y0; y < y0 + 18 * factor_percent / 100; ++y)
    for (int x = x0; x < x0 + 22 * factor_percent / 100; ++x) {
      const ScreenRgb c = p.pixel(x, y);
      white += std::min({c.r, c.g, c.b}) >= 200;
    }
  return white >= 5;
}

// First and last columns of the logo in the window, -1 if none: the band of rows the logo covers
// at the given scale is searched for columns mostly lit.
std::pair<int, int> logo_columns(const WindowPixels& p, int y0, double factor) {
  const int bottom = y0 + static_cast<int>(LOGO_BOTTOM_ROW * factor);
  const int top = y0 + static_cast<int>(LOGO_TOP_ROW * factor);
  int first = -1, last = -1;
  for (int x = 0; x < p.width(); ++x) {
    int lit = 0;
    for (int y = bottom; y < top; ++y) lit += p.pixel(x, y).brightness() > 60;
    if (lit < LOGO_COLUMN_SHARE * (top - bottom)) continue;
    if (first < 0) first = x;
    last = x;
  }
  return {first, last};
}

bool star(const ScreenRgb& c) { return std::abs(c.r - 178) <= 1 && std::abs(c.g - 127) <= 1 && std::abs(c.b - 127) <= 1; }
bool black(const ScreenRgb& c) { return c == ScreenRgb{0, 0, 0}; }

// Pixels of `picture` (an 800x600 look at factor 1) that the window shows otherwise at
// (x0, y0) with a whole factor: each picture pixel a factor-by-factor square of one colour. Stars
// drift between two looks, so a pixel that is a star in one and black in the other counts as the
// same.
int pixels_not_as_scaled(const WindowPixels& window, const WindowPixels& picture, int x0, int y0, int factor) {
  int wrong = 0;
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const ScreenRgb want = picture.pixel(x, y);
      const ScreenRgb got = window.pixel(x0 + x * factor, y0 + y * factor);
      bool square = true;
      for (int dy = 0; dy < factor; ++dy)
        for (int dx = 0; dx < factor; ++dx) square = square && window.pixel(x0 + x * factor + dx, y0 + y * factor + dy) == got;
      const bool same = got == want || (star(got) && black(want)) || (black(got) && star(want));
      wrong += !(square && same);
    }
  return wrong;
}

// Every pixel of a box of the window black.
bool all_black(const WindowPixels& p, int x0, int y0, int x1, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (!black(p.pixel(x, y))) return false;
  return true;
}

class Screen : public ::testing::Test {
 protected:
  std::unique_ptr<XServer> x;
  EngineFolder dir;
  std::unique_ptr<ProgramRun> run;
  std::string window;

  void start(int screen_w, int screen_h, const std::map<std::string, std::string>& env = {}, int depth = 24) {
    x = std::make_unique<XServer>(screen_w, screen_h, depth);
    run = std::make_unique<ProgramRun>(*x, dir.path(), dir.engine_path(), std::vector<std::string>{"Ace"}, env);
    window = run->wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "");
  }
  WindowPixels look() const { return WindowPixels(*x, window); }
  // The main menu, the same in two looks (a look may catch the window half redrawn).
  WindowPixels menu_look(int x0, int y0, int factor_percent) {
    WindowPixels last(*x, "");
    EXPECT_TRUE(wait_until(DEADLINE_MS, [&] {
      WindowPixels now = look();
      const bool steady = main_menu_shown(now, x0, y0, factor_percent) && logo_columns(now, y0, factor_percent / 100.0) == logo_columns(last, y0, factor_percent / 100.0);
      last = std::move(now);
      return steady;
    }));
    return last;
  }
  // At the screen's top left, so the whole window is on the screen to be looked at.
  void resize(int w, int h) {
    run->xdotool("windowmove " + window + " 0 0");
    run->xdotool("windowsize " + window + " " + std::to_string(w) + " " + std::to_string(h));
    ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return sized(*run, window, w, h); })) << w << "x" << h;
    ASSERT_TRUE(wait_for_frames(*x, window, 2));
  }
};

// Whether the pointer, moved to (x, y) of the screen, shows no pixel there.
bool pointer_hidden_at(ProgramRun& run, const XServer& x, int px, int py) {
  run.xdotool("mousemove --sync " + std::to_string(px) + " " + std::to_string(py));
  Display* d = XOpenDisplay(x.display().c_str());
  if (d == nullptr) return false;
  XFixesCursorImage* cursor = XFixesGetCursorImage(d);
  bool hidden = cursor != nullptr;
  for (int i = 0; cursor != nullptr && i < cursor->width * cursor->height; ++i) hidden = hidden && (cursor->pixels[i] >> 24) == 0;
  if (cursor != nullptr) XFree(cursor);
  XCloseDisplay(d);
  return hidden;
}

// Full screen is a window covering the screen, the picture scaled by 1.8 between black bars; F11
// gives the 800x600 window and Alt+Enter full screen again (never the menu's Enter). The pointer
// shows nowhere over the game.
TEST_F(Screen, FullScreenCoversTheScreenWithTheScaledPictureAndF11SwitchesToTheWindowAndBack) {
  dir.write("settings.cfg", "[video]\nfullscreen=1\n");
  start(1920, 1080);
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return sized(*run, window, 1920, 1080); }));
  const Geometry full = geometry(*run, window);
  EXPECT_EQ(full.x, 0);
  EXPECT_EQ(full.y, 0);
  run->focus_window(window);
  run->key("Escape");
  const WindowPixels wide = menu_look(240, 0, 180);
  EXPECT_TRUE(all_black(wide, 0, 0, 240, 1080)) << "the bar on the left";
  EXPECT_TRUE(all_black(wide, 1680, 0, 1920, 1080)) << "the bar on the right";
  const auto [wide_first, wide_last] = logo_columns(wide, 0, 1.8);
  EXPECT_TRUE(pointer_hidden_at(*run, *x, 960, 540));
  EXPECT_TRUE(pointer_hidden_at(*run, *x, 100, 1000)) << "over a bar";

  run->key("F11");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return sized(*run, window, 800, 600); }));
  const WindowPixels small = menu_look(0, 0, 100);
  const auto [first, last] = logo_columns(small, 0, 1.0);
  ASSERT_GE(first, 144) << "inside the logo's place, 0.18 to 0.82 of the width";
  ASSERT_LE(last, 656);
  EXPECT_NEAR(wide_first, 240 + first * 1.8, 2.0);
  EXPECT_NEAR(wide_last, 240 + (last + 1) * 1.8 - 1, 2.0);
  const Geometry window_place = geometry(*run, window);
  EXPECT_TRUE(pointer_hidden_at(*run, *x, window_place.x + 400, window_place.y + 300));
  EXPECT_FALSE(pointer_hidden_at(*run, *x, window_place.x + 900, window_place.y + 700))
      << "beside the window, the desktop's pointer";

  run->key("alt+Return");
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return sized(*run, window, 1920, 1080); }));
  EXPECT_EQ(geometry(*run, window).x, 0);
  menu_look(240, 0, 180);
  EXPECT_EQ(run->stderr_text().find("screen"), std::string::npos) << run->stderr_text();
  run->close_window(window);
  EXPECT_EQ(run->wait_exit(DEADLINE_MS), 0);
  EXPECT_NE(dir.read("settings.cfg").find("\nfullscreen=1\n"), std::string::npos) << "F11 is for this run only";
}

// Twice the size shows each pixel of the picture as a square of four; a wider window adds bars.
TEST_F(Screen, AResizedWindowShowsThePictureScaledSharpOrBetweenBarsNeverStretched) {
  start(1920, 1280);
  run->focus_window(window);
  run->key("Escape");
  const WindowPixels picture = menu_look(0, 0, 100);
  ASSERT_EQ(picture.width(), 800);

  resize(1600, 1200);
  const WindowPixels twice = menu_look(0, 0, 200);
  EXPECT_LT(pixels_not_as_scaled(twice, picture, 0, 0, 2), 50);

  resize(1000, 600);
  const WindowPixels wide = menu_look(100, 0, 100);
  EXPECT_TRUE(all_black(wide, 0, 0, 100, 600));
  EXPECT_TRUE(all_black(wide, 900, 0, 1000, 600));
  EXPECT_LT(pixels_not_as_scaled(wide, picture, 100, 0, 1), 50);
  run->close_window(window);
  EXPECT_EQ(run->wait_exit(DEADLINE_MS), 0);
}

// Any screen, any depth: a 16-bit screen scales the picture as a 24-bit one does (here full screen
// at 1920x1200: twice the picture between bars), and a screen smaller than the picture opens the
// window as large as fits, the picture shrunk to it.
TEST_F(Screen, SixteenBitAndSmallScreensScaleThePictureAsOthersDo) {
  const struct {
    int screen_w, screen_h, depth;
    bool full_screen;
    int window_w, window_h, picture_x, factor_percent;
  } cases[] = {
      {1920, 1200, 16, true, 1920, 1200, 160, 200},
      {640, 480, 24, false, 640, 480, 0, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen_w) + "x" + std::to_string(c.screen_h) + "x" + std::to_string(c.depth));
    dir.write("settings.cfg", c.full_screen ? "[video]\nfullscreen=1\n" : "[video]\nfullscreen=0\n");
    start(c.screen_w, c.screen_h, {}, c.depth);
    ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return sized(*run, window, c.window_w, c.window_h); }));
    run->focus_window(window);
    run->key("Escape");
    const WindowPixels menu = menu_look(c.picture_x, 0, c.factor_percent);
    const double factor = c.factor_percent / 100.0;
    EXPECT_TRUE(all_black(menu, 0, 0, c.picture_x, c.window_h)) << "the bar on the left";
    const auto [first, last] = logo_columns(menu, 0, factor);
    EXPECT_GE(first, c.picture_x + 144 * factor) << "inside the logo's place, 0.18 to 0.82 of the width";
    EXPECT_LE(last, c.picture_x + 656 * factor);
    EXPECT_GT(last - first, 300 * factor) << "the logo drawn whole, at the picture's scale";
    run->close_window(window);
    EXPECT_EQ(run->wait_exit(DEADLINE_MS), 0);
  }
}

// The items of a window's property of 32-bit items (windows or atoms) on the server.
std::vector<unsigned long> property_items(const XServer& x, unsigned long window, const char* name, Atom type) {
  std::vector<unsigned long> items;
  Display* d = XOpenDisplay(x.display().c_str());
  if (d == nullptr) return items;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  const Window owner = window != 0 ? window : DefaultRootWindow(d);
  if (XGetWindowProperty(d, owner, XInternAtom(d, name, False), 0, 64, False, type, &actual, &format, &count,
                         &remaining, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* longs = reinterpret_cast<const unsigned long*>(data);
    items.assign(longs, longs + count);
  }
  if (data != nullptr) XFree(data);
  XCloseDisplay(d);
  return items;
}

// A window manager (evilwm, a small one) names its check window on the root once it runs.
bool window_manager_running(const XServer& x) {
  return !property_items(x, 0, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW).empty();
}

// Whether the window manager holds the window in its full-screen state.
bool in_full_screen_state(const XServer& x, const std::string& window) {
  Display* d = XOpenDisplay(x.display().c_str());
  if (d == nullptr) return false;
  const Atom full_screen = XInternAtom(d, "_NET_WM_STATE_FULLSCREEN", False);
  XCloseDisplay(d);
  for (const unsigned long state : property_items(x, std::stoul(window), "_NET_WM_STATE", XA_ATOM))
    if (state == full_screen) return true;
  return false;
}

// With a window manager full screen is its full-screen state: the window covers the screen without
// a frame, and F11 hands it back to a framed window of the picture's size and back again.
TEST_F(Screen, WithAWindowManagerFullScreenIsTheDesktopsFullScreenState) {
  x = std::make_unique<XServer>(1920, 1080);
  TempDir wm_dir;
  ProgramRun wm(*x, wm_dir.path(), "/usr/bin/evilwm", {"-fn", "fixed"});
  ASSERT_TRUE(wait_until(DEADLINE_MS, [&] { return window_manager_running(*x); })) << wm.stderr_text();
  dir.write("settings.cfg", "[video]\nfullscreen=1\n");
  run = std::make_unique<ProgramRun>(*x, dir.path(), dir.engine_path(), std::vector<std::string>{"Ace"});
  window = run->wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "");
  const auto full_screen_state = [&] {
    const Geometry g = geometry(*run, window);
    return in_full_screen_state(*x, window) && g.x == 0 && g.y == 0 && g.w == 1920 && g.h == 1080;
  };
  EXPECT_TRUE(wait_until(DEADLINE_MS, full_screen_state));
  run->focus_window(window);
  run->key("F11");
  EXPECT_TRUE(wait_until(DEADLINE_MS, [&] { return sized(*run, window, 800, 600) && !in_full_screen_state(*x, window); }));
  run->key("F11");
  EXPECT_TRUE(wait_until(DEADLINE_MS, full_screen_state));
  run->close_window(window);
  EXPECT_EQ(run->wait_exit(DEADLINE_MS), 0);
}

// A desktop at 200 % (Xft.dpi 192) opens the window at twice the picture's size.
TEST_F(Screen, AScaledDesktopOpensTheWindowAtItsScale) {
  x = std::make_unique<XServer>(2560, 1600);
  Display* d = XOpenDisplay(x->display().c_str());
  ASSERT_NE(d, nullptr);
  const std::string resources = "Xft.dpi:\t192\n";
  XChangeProperty(d, DefaultRootWindow(d), XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(resources.c_str()), static_cast<int>(resources.size()));
  XSync(d, False);
  run = std::make_unique<ProgramRun>(*x, dir.path(), dir.engine_path(), std::vector<std::string>{"Ace"},
                                     std::map<std::string, std::string>{{"GDK_SCALE", ""}});
  window = run->wait_for_window(GAME_TITLE);
  ASSERT_NE(window, "");
  EXPECT_TRUE(wait_until(DEADLINE_MS, [&] { return sized(*run, window, 1600, 1200); }))
      << geometry(*run, window).w << "x" << geometry(*run, window).h;
  XCloseDisplay(d);
  run->close_window(window);
  EXPECT_EQ(run->wait_exit(DEADLINE_MS), 0);
}

}  // namespace
