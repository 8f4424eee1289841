// The game's one way out, on the real main loop with a real window and a virtual pad, each end in
// a process of its own: the loop returns, then the pads and the sound library (on SDL's dummy
// device) are closed and the settings saved, and the status is the one that end asks for. The window
// opens alone on the test's own X server, so it keeps the keyboard focus the pad is read with.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/frame_clock.h"
#include "platform/stop_signals.h"
#include "shell/entry.h"
#include "shell/keys.h"
#include "shell/pad_input.h"
#include "state/run.h"
#include "temp_dir.h"
#include "x_server.h"

using vya::run;

namespace {

// The idle wait reads the pads this often once one is open.
constexpr int OPEN_PAD_WAIT_US = 3000;
// A run that has not ended by then is a failure, not a hang.
constexpr unsigned DEADLINE_S = 60;

SDL_Joystick* pad = nullptr;
FrameClock clock_pressing_south;

// Pressed from inside the main loop once the game has opened the pad (a button already down
// when it opens sends nothing); the next wait reads it and sends its key.
void wait_then_press_south_once_open(int microseconds) {
  frame_clock.standard().wait_us(microseconds);
  if (pad_wait_us() == OPEN_PAD_WAIT_US) SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
}

void press_south_once_open() {
  clock_pressing_south = frame_clock.standard();
  clock_pressing_south.wait_us = wait_then_press_south_once_open;
  frame_clock.use(&clock_pressing_south);
}

// Runs the game in the main menu with a pad plugged in until one end; prints what the shutdown
// left behind and ends with status 0, so a process ended anywhere else cannot pass.
void run_to_the_end(void (*bring_the_end)()) {
  char report[128];
  {
    TempDir dir;
    ScopedChdir cwd(dir.path());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    alarm(DEADLINE_S);
    start_engine("Ace");
    pad = SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0));
    run.game_state = STATE_MAIN_MENU;
    run.main_menu_item = MENU_EXIT;
    bring_the_end();
    const int status = run_main_loop();
    std::snprintf(report, sizeof report, "status %d, pads %s, sound %s, settings %s\n", status,
                  SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 ? "closed" : "open",
                  SDL_WasInit(SDL_INIT_AUDIO) == 0 ? "closed" : "open",
                  dir.read("settings.cfg").find("\nchecksum=0\n") != std::string::npos ? "saved" : "missing");
  }
  std::fputs(report, stderr);
  std::_Exit(0);
}

TEST(GameExit, EveryEndReturnsFromTheMainLoopThroughTheOneShutdown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  use_own_x_server();
  EXPECT_EXIT(run_to_the_end(press_south_once_open), testing::ExitedWithCode(0),
              "status 1, pads closed, sound closed, settings saved")
      << "main menu item 6 chosen on the pad";
  EXPECT_EXIT(run_to_the_end([] {
                catch_stop_signals();
                raise(SIGTERM);
              }), testing::ExitedWithCode(0),
              "status 0, pads closed, sound closed, settings saved")
      << "a stop signal";
}

}  // namespace
