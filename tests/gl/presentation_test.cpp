// Smooth motion presented in the real window with the run folder's pictures: at a tick's boundary
// its picture is the classic one, pixel for pixel; between two ticks it is not.
#include "shell/presentation.h"

#include <cstdint>
#include <vector>

#include "craft/player_ship.h"
#include "gl_fixture.h"
#include "media/random.h"
#include "platform/frame_clock.h"
#include "shell/frame_loop.h"
#include "shell/tick.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"
#include "temp_dir.h"

// After gtest: X11 defines None, a name gtest uses.
#include <GL/glx.h>

using vya::run;
using vya::ship;

namespace {

constexpr std::int64_t TICK_US = 40000;

std::int64_t now_us = 0;
std::int64_t test_elapsed_us() { return now_us; }

class PresentationGl : public GlTest {
 protected:
  FrameClock clock = frame_clock.standard();
  const FrameClock* replaced = nullptr;

  void SetUp() override {
    GlTest::SetUp();
    clock.elapsed_us = test_elapsed_us;
    replaced = frame_clock.use(&clock);
  }
  void TearDown() override {
    set_motion(Motion::CLASSIC);
    frame_clock.use(replaced);
    GlTest::TearDown();
  }

  // The window as the X server shows it, every pixel: alone on the test's own server (gl_fixture.h),
  // it is what the window shows itself, no other test's window over it.
  static std::vector<unsigned char> shown_pixels() {
    glFinish();
    Display* display = glXGetCurrentDisplay();
    XSync(display, False);
    XImage* image = XGetImage(display, glXGetCurrentDrawable(), 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    std::vector<unsigned char> rgb;
    if (image == nullptr) return rgb;
    for (int y = 0; y < HEIGHT; ++y)
      for (int x = 0; x < WIDTH; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        rgb.insert(rgb.end(), {static_cast<unsigned char>(p >> 16), static_cast<unsigned char>(p >> 8),
                               static_cast<unsigned char>(p)});
      }
    XDestroyImage(image);
    return rgb;
  }

  // A tick of the game at at_us for smooth motion; a copy of its list.
  static DrawList tick(std::int64_t at_us) {
    DrawList& list = list_for_tick();
    EXPECT_TRUE(run_tick(&list));
    take_tick(at_us);
    return list;
  }

  // The smooth picture presented at at_us, as the window shows it.
  static std::vector<unsigned char> presented_at(std::int64_t at_us) {
    now_us = at_us;
    present_again();
    present();
    return shown_pixels();
  }
};

// NAV 2 a while into its flight (rocks falling, the raider sinking in, stars, the HUD, the ship
// steering), the last two ticks run for smooth motion.
TEST_F(PresentationGl, AtATicksBoundaryTheSmoothPictureIsTheClassicOne) {
  ScopedChdir run_folder(dist_dir());
  seed_game_rand(5);
  run.selected_ship = SHIP_MORRASK;
  init_player_ship();
  run.game_state = STATE_NAV2;
  set_motion(Motion::CLASSIC);
  for (int i = 0; i < 120; ++i) {
    display_frame();
    for (int side = 0; side < SIDE_COUNT; side++) ship.shield[side] = ship.shield_max[side];
  }
  vya::flight.steer_x = STEER_X_LEFT;
  set_motion(Motion::SMOOTH);
  tick(0);
  const DrawList newer = tick(TICK_US);
  ASSERT_TRUE(newer.continues);

  const std::vector<unsigned char> between = presented_at(TICK_US + TICK_US / 2);
  const std::vector<unsigned char> boundary = presented_at(2 * TICK_US);
  set_motion(Motion::CLASSIC);
  show_list(newer);
  const std::vector<unsigned char> classic = shown_pixels();
  EXPECT_TRUE(boundary == classic);
  EXPECT_FALSE(between == classic) << "halfway, what moves stands elsewhere";
}

}  // namespace
