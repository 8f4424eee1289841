#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "e2e.h"
#include "trace_follower.h"

// After the test framework, whose names X's macros (None, Bool) would replace.
#include <X11/Xlib.h>

namespace {

constexpr const char* GAME_TITLE = "Veyrant Arcade \\[Playable Demo\\]";
// Generous: under load the first frames of a flight are slow while the renderer compiles.
constexpr int SCREEN_DEADLINE_MS = 30000;
// Left where it starts, the fighter meets its first rocks some eight seconds into NAV 1.
constexpr int SHIP_LOST_DEADLINE_MS = 90000;
// The ship's flame flickers by a pixel; a steering step moves it by 16.
constexpr double SHIP_X_TOLERANCE = 3.0 / 800;
// Steering stops the 48-pixel fighter at the left edge of the screen.
constexpr double LEFT_EDGE_CENTRE_X = 24.0 / 800;
constexpr const char* TRACE_FILE = "trace.txt";
// The rock above the fighter's start is in reach of its guns from this frame of NAV 1 on.
constexpr int ROCK_IN_REACH_FRAME = 150;
constexpr int PLAYBACK_TIMEOUT_MS = 60000;

// Pixels brighter than `threshold` in a box of the screen.
int bright_pixels(const WindowPixels& p, double left, double bottom, double right, double top, int threshold) {
  int n = 0;
  for (int y = static_cast<int>(bottom * p.height()); y < static_cast<int>(top * p.height()); ++y)
    for (int x = static_cast<int>(left * p.width()); x < static_cast<int>(right * p.width()); ++x)
      n += p.pixel(x, y).brightness() > threshold;
  return n;
}

// Centre x of the widest run of neighbouring playfield columns that hold a solid run of bright
// pixels in the ship's band; -1 if there is none. Stars are single points and do not count, nor
// do texts that share the band.
double ship_centre_x(const WindowPixels& p) {
  const int band_bottom = static_cast<int>(0.055 * p.height()), band_top = static_cast<int>(0.125 * p.height());
  int best_first = -1, best_width = 0, run_first = -1;
  for (int x = 0; x <= static_cast<int>(0.84 * p.width()); ++x) {
    int lit = 0;
    for (int y = band_bottom; y < band_top && x < static_cast<int>(0.84 * p.width()); ++y)
      lit += p.pixel(x, y).brightness() > 120;
    if (lit >= 6) {
      if (run_first < 0) run_first = x;
      continue;
    }
    if (run_first >= 0 && x - run_first > best_width) {
      best_first = run_first;
      best_width = x - run_first;
    }
    run_first = -1;
  }
  return best_first < 0 ? -1 : (best_first + best_width / 2.0) / p.width();
}

// How much of the HUD's gun-energy bar is lit (0..1): its rightmost pixel in any of the bar's three
// colours (full, half, low) along its middle row, where the percentage printed over it leaves gaps.
double energy_bar_ratio(const WindowPixels& p) {
  static const ScreenRgb BAR_COLOURS[] = {{127, 127, 76}, {204, 127, 76}, {178, 76, 76}};
  const auto is_bar = [](const ScreenRgb& c) {
    for (const ScreenRgb& bar : BAR_COLOURS)
      if (std::abs(c.r - bar.r) <= 2 && std::abs(c.g - bar.g) <= 2 && std::abs(c.b - bar.b) <= 2) return true;
    return false;
  };
  const int left = static_cast<int>(0.875 * p.width()), width = static_cast<int>(0.12 * p.width());
  const int row = static_cast<int>(0.42 * p.height());
  int lit = 0;
  for (int x = 0; x < width; ++x)
    if (is_bar(p.pixel(left + x, row))) lit = x + 1;
  return static_cast<double>(lit) / width;
}

bool energy_bar_past_sixty_percent(const WindowPixels& p) { return energy_bar_ratio(p) > 0.6; }

// The quit question stands beside the HUD.
bool quit_question_shown(const WindowPixels& p) { return bright_pixels(p, 0.34, 0.47, 0.50, 0.52, 300) > 100; }

// The white "active profile" line at the bottom left: the main menu (never the intro or a flight).
bool main_menu_shown(const WindowPixels& p) {
  int white = 0;
  for (int y = 0; y < static_cast<int>(0.03 * p.height()); ++y)
    for (int x = 0; x < static_cast<int>(0.028 * p.width()); ++x) white += p.pixel(x, y) == ScreenRgb{255, 255, 255};
  return white >= 5;
}

class Flight : public ::testing::Test {
 protected:
  XServer x;
  EngineFolder dir;
  std::unique_ptr<ProgramRun> run;
  std::string window;
  TraceFollower trace{dir.file(TRACE_FILE)};

  WindowPixels look() const { return WindowPixels(x, window); }

  bool wait_for_screen(const std::function<bool(const WindowPixels&)>& shows, int timeout_ms = SCREEN_DEADLINE_MS) {
    return wait_until(timeout_ms, [&] { return shows(look()); });
  }

  // The ship's x once it stands still over two frames; -1 if it never does. Two looks, since a look
  // may catch the window half redrawn.
  double ship_x_once_still() {
    double x_now = -1;
    wait_until(SCREEN_DEADLINE_MS, [&] {
      const double before = ship_centre_x(look());
      if (!wait_for_frames(x, window, 2)) return false;
      x_now = ship_centre_x(look());
      return x_now >= 0 && std::abs(x_now - before) <= SHIP_X_TOLERANCE;
    });
    return x_now;
  }

  // From the start through the main menu and the ship selection (the Sarune) into NAV 1; returns
  // once the HUD stands in place.
  // In the fighter chosen by ship_keys in the ship selection (none: the first, the Sarune).
  void enter_nav1(const std::vector<std::string>& ship_keys = {}) {
    run = std::make_unique<ProgramRun>(x, dir.path(), dir.engine_path(), std::vector<std::string>{"Ace"},
                                       std::map<std::string, std::string>{{"VYA_TRACE", dir.file(TRACE_FILE)}});
    window = run->wait_for_window(GAME_TITLE);
    ASSERT_NE(window, "");
    run->focus_window(window);
    run->key("Escape");
    ASSERT_TRUE(wait_for_screen(main_menu_shown)) << "Esc skips the intro";
    ASSERT_TRUE(run->key_seen(window, "Return"));
    ASSERT_FALSE(main_menu_shown(look())) << "the ship selection";
    for (const std::string& key : ship_keys) ASSERT_TRUE(run->key_seen(window, key));
    run->key("Return");
    ASSERT_TRUE(wait_for_screen(energy_bar_past_sixty_percent)) << "the HUD of NAV 1";
  }

  // Esc, Y from a flight, then main menu item 6 (Up from item 1 wraps round to it): the game ends
  // with status 1.
  void quit_flight_and_leave_through_main_menu() {
    run->key("Escape y");
    ASSERT_TRUE(wait_for_screen(main_menu_shown)) << "Y in the quit prompt returns to the main menu";
    run->key("Up Return");
    EXPECT_EQ(run->wait_exit(SCREEN_DEADLINE_MS), 1);
  }
};

// Everything up to the quit prompt happens in NAV 1's first seconds, before any rock comes down
// to the fighter, so nothing knocks the ship aside; every step waits on the frames it needs.
TEST_F(Flight, SteerFirePauseResumeAndQuitToTheMenuWhichSavesTheTable) {
  enter_nav1();
  const double start = ship_centre_x(look());
  EXPECT_NEAR(start, 0.43, 0.02) << "the fighter starts at 0.4";

  run->key_down("Right");
  const bool moved = wait_for_screen([&](const WindowPixels& p) { return ship_centre_x(p) > start + 0.05; });
  run->key_up("Right");
  ASSERT_TRUE(moved) << "the right arrow steers";
  const double steered = ship_x_once_still();

  // A volley costs a tenth of the energy; Esc at once, and the quit prompt holds the HUD as it
  // stood while its stars move on (the bar would be full again within five frames).
  run->key("space Escape");
  ASSERT_TRUE(wait_for_screen([](const WindowPixels& p) { return quit_question_shown(p) && ship_centre_x(p) == -1; }))
      << "the question, and the flight not drawn under it";
  // Past the first frame of the prompt, a look caught mid-redraw still shows the same HUD.
  ASSERT_TRUE(wait_for_frames(x, window, 2));
  const WindowPixels prompt = look();
  EXPECT_LT(energy_bar_ratio(prompt), 0.95) << "the volley was paid for";
  EXPECT_GT(energy_bar_ratio(prompt), 0.6) << "by one volley";
  ASSERT_TRUE(wait_for_frames(x, window, 5));
  EXPECT_EQ(energy_bar_ratio(look()), energy_bar_ratio(prompt)) << "no energy refills behind the question";

  run->key("n");
  ASSERT_TRUE(wait_for_screen([](const WindowPixels& p) { return !quit_question_shown(p) && ship_centre_x(p) >= 0; }));
  EXPECT_NEAR(ship_x_once_still(), steered, SHIP_X_TOLERANCE) << "the ship is where it was; steering stopped";

  quit_flight_and_leave_through_main_menu();
  const std::string cfg = dir.read("settings.cfg");
  EXPECT_NE(cfg.find("[scores]\n1=0\n1n=EMPTY\n1s=-1\n"), std::string::npos) << "a live ship records nothing\n" << cfg;
  EXPECT_NE(cfg.find("\n10s=-1\nchecksum="), std::string::npos) << cfg;
}

TEST_F(Flight, EnterAfterTheShipIsLostRecordsEvenZeroAndStartsNavOneAgain) {
  enter_nav1();
  ASSERT_TRUE(wait_for_screen([](const WindowPixels& p) { return !energy_bar_past_sixty_percent(p); },
                              SHIP_LOST_DEADLINE_MS))
      << "the HUD loses its readouts when the ship is lost";
  run->key("Return");
  ASSERT_TRUE(wait_for_screen(energy_bar_past_sixty_percent)) << "a fresh NAV 1 with a whole ship";
  quit_flight_and_leave_through_main_menu();
  const std::string cfg = dir.read("settings.cfg");
  EXPECT_NE(cfg.find("[scores]\n1=0\n1n=Ace\n1s=0\n2=0\n2n=EMPTY\n"), std::string::npos) << cfg;
}

// A display that goes away (a logout, an X server that ended) keeps the run's highscores: the
// game saves its settings on the way out and ends with status 1.
TEST_F(Flight, LosingTheDisplayAfterAScoreWasRecordedKeepsItInTheFile) {
  enter_nav1();
  ASSERT_TRUE(wait_for_screen([](const WindowPixels& p) { return !energy_bar_past_sixty_percent(p); },
                              SHIP_LOST_DEADLINE_MS));
  run->key("Return");
  ASSERT_TRUE(wait_for_screen(energy_bar_past_sixty_percent)) << "the score recorded, a fresh NAV 1";
  x.crash();
  EXPECT_EQ(run->wait_exit(SCREEN_DEADLINE_MS), 1);
  const std::string cfg = dir.read("settings.cfg");
  EXPECT_NE(cfg.find("[scores]\n1=0\n1n=Ace\n1s=0\n2=0\n2n=EMPTY\n"), std::string::npos) << cfg;
  EXPECT_NE(run->stderr_text().find("engine: the connection to display " + x.display() + " was lost\n"),
            std::string::npos)
      << run->stderr_text();
}

// Another program's window takes the keyboard focus (a window manager would give it to a window
// the player clicks); the game's window is left behind it.
class OtherWindow {
 public:
  explicit OtherWindow(const XServer& x) : display_(XOpenDisplay(x.display().c_str())) {
    if (display_ == nullptr) return;
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 100, 0, 0, 0);
    XMapWindow(display_, window_);
    XSync(display_, False);
    XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
    XSync(display_, False);
  }
  ~OtherWindow() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  bool opened() const { return display_ != nullptr; }

 private:
  Display* display_;
  Window window_ = 0;
};

// Switching away while steering: the key's release goes to the other window, yet the quit prompt
// opens and, back in the game, N flies on with the ship still, the arrow held all along. The
// Tessaline, the slowest fighter, steered from the middle takes some forty frames to reach the
// edge, where a ship that went on turning would also stand still: it stops well before, however
// late the switch lands.
TEST_F(Flight, SwitchingAwayWhileSteeringPausesAndTheShipStopsTurning) {
  enter_nav1({"Left"});
  const double start = ship_centre_x(look());
  run->key_down("Left");
  ASSERT_TRUE(wait_for_screen([&](const WindowPixels& p) { return ship_centre_x(p) >= 0 && ship_centre_x(p) < start - 0.05; }))
      << "the left arrow steers";
  {
    OtherWindow other(x);
    ASSERT_TRUE(other.opened());
    ASSERT_TRUE(wait_for_screen([](const WindowPixels& p) { return quit_question_shown(p) && ship_centre_x(p) == -1; }))
        << "the quit prompt opens";
    run->focus_window(window);
  }
  run->key("n");
  ASSERT_TRUE(wait_for_screen([](const WindowPixels& p) { return !quit_question_shown(p) && ship_centre_x(p) >= 0; }));
  const double resumed = ship_x_once_still();
  EXPECT_GT(resumed, LEFT_EDGE_CENTRE_X + 2 * SHIP_X_TOLERANCE)
      << "the flight stood still behind the question, away from the edge";
  ASSERT_TRUE(wait_for_frames(x, window, 10));
  EXPECT_NEAR(ship_centre_x(look()), resumed, SHIP_X_TOLERANCE) << "the ship does not turn";
  run->key_up("Left");
  quit_flight_and_leave_through_main_menu();
}

// The ship lost with points on the board: a stop under the game-over banner (a closed terminal's
// two hang-ups, the window closed) enters the score as the banner's end would, and keeps the
// flight among the best, where it plays back to the ending it recorded.
TEST_F(Flight, AStopUnderTheGameOverBannerEntersTheScoreAndKeepsTheFlight) {
  const struct {
    const char* what;
    std::function<void(ProgramRun&, const std::string& window)> stop;
  } stops[] = {
      {"a closed terminal", [](ProgramRun& run, const std::string&) { hang_up_as_a_closed_terminal(run.pid()); }},
      {"the window closed", [](ProgramRun& run, const std::string& window) { run.close_window(window); }},
  };
  for (const auto& stop : stops) {
    SCOPED_TRACE(stop.what);
    std::filesystem::remove_all(dir.file("replays"));
    std::filesystem::remove(dir.file("settings.cfg"));
    trace = TraceFollower(dir.file(TRACE_FILE));
    enter_nav1();
    ASSERT_TRUE(wait_until(SCREEN_DEADLINE_MS, [&] { return trace.latest().nav_frame >= ROCK_IN_REACH_FRAME; }));
    // Fired at the rock above until it breaks (its points) or the ship is lost.
    ASSERT_TRUE(wait_until(SHIP_LOST_DEADLINE_MS, [&] {
      if (trace.latest().score > 0 || trace.latest().game_over == 1) return true;
      run->key_seen(window, "space", 2);
      return false;
    }));
    ASSERT_TRUE(wait_until(SHIP_LOST_DEADLINE_MS, [&] { return trace.latest().game_over == 1; }));
    const int score = trace.latest().score;
    ASSERT_GT(score, 0) << "the rock was hit";
    stop.stop(*run, window);
    EXPECT_EQ(run->wait_exit(SCREEN_DEADLINE_MS), 0);

    const std::string cfg = dir.read("settings.cfg");
    EXPECT_NE(cfg.find("[scores]\n1=" + std::to_string(score) + "\n1n=Ace\n1s=0\n"), std::string::npos) << cfg;
    char kept_end[32];
    std::snprintf(kept_end, sizeof kept_end, "_score-%06d.vyr", score);
    std::vector<std::string> kept;
    std::error_code no_folder;
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("replays"), no_folder))
      if (entry.path().filename().string().ends_with(kept_end)) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u) << "the flight kept among the best";
    ProgramRun playback(x, dir.path(), std::string(VYA_DIST_DIR) + "/vya-replay", {"--headless", kept[0]},
                        {{"DISPLAY", ""}});
    EXPECT_EQ(playback.wait_exit(PLAYBACK_TIMEOUT_MS), 0) << playback.stderr_text();
  }
}

}  // namespace
