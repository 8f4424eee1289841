#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "e2e.h"

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
constexpr int W = 800, H = 600;
constexpr int SCREEN_W = 1024, SCREEN_H = 768;  // the test's X server

struct Rgb {
  int r, g, b;
};

// One screenshot of the X screen, read through the game window's coordinates.
class Frame {
 public:
  Frame(ProgramRun& run, const std::string& window, const std::string& png) {
    run.screenshot(png);
    const std::string geometry = run.xdotool("getwindowgeometry --shell " + window);
    left_ = value_of(geometry, "\nX=");
    top_ = value_of(geometry, "\nY=");
    FILE* p = popen(("convert '" + png + "' -depth 8 rgb:-").c_str(), "r");
    rgb_.resize(static_cast<size_t>(SCREEN_W) * SCREEN_H * 3);
    const size_t got = p ? fread(rgb_.data(), 1, rgb_.size(), p) : 0;
    if (p) pclose(p);
    if (got != rgb_.size()) rgb_.assign(rgb_.size(), 0);
  }

  // Brightness of the window pixel under a point of the 0..1 screen (origin bottom left); 0 for
  // a pixel off the X screen.
  int brightness(double sx, double sy) const {
    const int x = left_ + static_cast<int>(sx * W), y = top_ + H - 1 - static_cast<int>(sy * H);
    if (x < 0 || y < 0 || x >= SCREEN_W || y >= SCREEN_H) return 0;
    const unsigned char* p = &rgb_[(static_cast<size_t>(y) * SCREEN_W + x) * 3];
    return p[0] + p[1] + p[2];
  }
  Rgb colour(double sx, double sy) const {
    const int x = left_ + static_cast<int>(sx * W), y = top_ + H - 1 - static_cast<int>(sy * H);
    const unsigned char* p = &rgb_[(static_cast<size_t>(y) * SCREEN_W + x) * 3];
    return {p[0], p[1], p[2]};
  }

  // Pixels brighter than `threshold` in a box of the screen.
  int bright_pixels(double left, double bottom, double right, double top, int threshold) const {
    int n = 0;
    for (double y = bottom; y < top; y += 1.0 / H)
      for (double x = left; x < right; x += 1.0 / W) n += brightness(x, y) > threshold;
    return n;
  }

  // Mean x of the playfield columns that hold a solid run of bright pixels in the ship's band;
  // -1 if there are none. Stars are single points and do not count.
  double ship_centre_x() const {
    double sum = 0;
    int columns = 0;
    for (int x = 0; x < static_cast<int>(0.84 * W); ++x) {
      int lit = 0;
      for (double y = 0.055; y < 0.125; y += 1.0 / H) lit += brightness((x + 0.5) / W, y) > 120;
      if (lit >= 6) {
        sum += (x + 0.5) / W;
        ++columns;
      }
    }
    return columns ? sum / columns : -1;
  }

  // True where the HUD's gun-energy bar reaches 0.6 of its width, in its full-energy colour.
  bool energy_bar_past_sixty_percent() const {
    const Rgb c = colour(0.947, 0.42);
    return std::abs(c.r - 127) <= 3 && std::abs(c.g - 127) <= 3 && std::abs(c.b - 76) <= 3;
  }

  // The quit question stands beside the HUD.
  bool quit_question_shown() const { return bright_pixels(0.34, 0.47, 0.50, 0.52, 300) > 100; }

 private:
  static int value_of(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    return at == std::string::npos ? 0 : std::stoi(text.substr(at + key.size()));
  }
  std::vector<unsigned char> rgb_;
  int left_ = 0, top_ = 0;
};

class Flight : public ::testing::Test {
 protected:
  XServer x;
  EngineFolder dir;
  ProgramRun* run = nullptr;
  std::string window;

  void TearDown() override { delete run; }

  // From the start through the main menu and the ship selection (the Sarune) into NAV 1; returns
  // once the HUD stands in place.
  void enter_nav1() {
    run = new ProgramRun(x, dir.path(), dir.engine_path(), {"Ace"});
    window = run->wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "");
    run->focus_window(window);
    sleep_ms(300);
    for (const char* key : {"Escape", "Return", "Return"}) {
      run->key(key);
      sleep_ms(300);
    }
    ASSERT_TRUE(wait_until(10000, [&] { return shot().energy_bar_past_sixty_percent(); })) << "the HUD of NAV 1";
  }

  Frame shot() { return Frame(*run, window, dir.file("shot.png")); }

  void keys(std::initializer_list<const char*> names, int pause_ms = 150) {
    for (const char* key : names) {
      run->key(key);
      sleep_ms(pause_ms);
    }
  }

  // Main menu item 6 from a fresh menu (cursor on item 1): the game ends with status 1.
  void leave_through_main_menu() {
    sleep_ms(500);
    keys({"Down", "Down", "Down", "Down", "Down"});
    run->key("Return");
    EXPECT_EQ(run->wait_exit(5000), 1);
  }
};

TEST_F(Flight, SteerFirePauseResumeAndQuitToTheMenuWhichSavesTheTable) {
  enter_nav1();
  const double start = shot().ship_centre_x();
  EXPECT_NEAR(start, 0.43, 0.02) << "the fighter starts at 0.4";

  run->key_down("Right");
  sleep_ms(400);
  run->key_up("Right");
  sleep_ms(100);
  const double steered = shot().ship_centre_x();
  EXPECT_GT(steered, start + 0.05) << "the right arrow steers";

  // Ten volleys drain the gun energy; the quit prompt then holds the HUD as it stood.
  for (int i = 0; i < 10; ++i) run->key("space");
  run->key("Escape");
  sleep_ms(300);
  Frame prompt = shot();
  EXPECT_TRUE(prompt.quit_question_shown());
  EXPECT_FALSE(prompt.energy_bar_past_sixty_percent()) << "the volleys were paid for";
  EXPECT_EQ(prompt.ship_centre_x(), -1) << "the flight is not drawn under the question";

  keys({"n"}, 300);
  Frame resumed = shot();
  EXPECT_FALSE(resumed.quit_question_shown());
  EXPECT_NEAR(resumed.ship_centre_x(), steered, 0.01) << "the ship is where it was; steering stopped";

  keys({"Escape", "y"}, 300);
  leave_through_main_menu();
  const std::string cfg = dir.read("settings.cfg");
  EXPECT_NE(cfg.find("[scores]\n1=0\n1n=EMPTY\n1s=-1\n"), std::string::npos) << "a live ship records nothing\n" << cfg;
  EXPECT_NE(cfg.find("\n10s=-1\nchecksum="), std::string::npos) << cfg;
}

TEST_F(Flight, EnterAfterTheShipIsLostRecordsEvenZeroAndStartsNavOneAgain) {
  enter_nav1();
  // Left where it starts, the fighter meets the second rock within some eight seconds.
  ASSERT_TRUE(wait_until(30000, [&] { return !shot().energy_bar_past_sixty_percent(); }))
      << "the HUD loses its readouts when the ship is lost";
  run->key("Return");
  ASSERT_TRUE(wait_until(10000, [&] { return shot().energy_bar_past_sixty_percent(); }))
      << "a fresh NAV 1 with a whole ship";
  keys({"Escape", "y"}, 300);
  leave_through_main_menu();
  const std::string cfg = dir.read("settings.cfg");
  EXPECT_NE(cfg.find("[scores]\n1=0\n1n=Ace\n1s=0\n2=0\n2n=EMPTY\n"), std::string::npos) << cfg;
}

}  // namespace
