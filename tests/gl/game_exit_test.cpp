// The game's one way out, on the real main loop with a real window and a virtual pad, each end in
// a process of its own: the loop returns, then the pads and the sound library are closed and the
// settings saved, and the status is the one that end asks for.
#include <GL/freeglut.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "shell/entry.h"
#include "shell/game_state.h"
#include "shell/keys.h"
#include "shell/stop_signals.h"
#include "temp_dir.h"

namespace {

constexpr unsigned PRESS_AFTER_MS = 200;

SDL_Joystick* pad = nullptr;

// Pressed from inside the main loop; the idle wait reads the pad and sends its key.
void press_south(int) { SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1); }

// Runs the game in the main menu with a pad plugged in until one end; prints what the shutdown
// left behind and ends with status 0, so a process ended anywhere else cannot pass.
void run_to_the_end(void (*bring_the_end)()) {
  char report[128];
  {
    TempDir dir;
    ScopedChdir cwd(dir.path());
    start_engine("Ace");
    pad = SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                     SDL_CONTROLLER_BUTTON_MAX, 0));
    game_state = STATE_MAIN_MENU;
    main_menu_item = MENU_EXIT;
    bring_the_end();
    const int status = run_main_loop();
    std::snprintf(report, sizeof report, "status %d, pads %s, settings %s\n", status,
                  SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0 ? "closed" : "open",
                  dir.read("settings.cfg").find("\nchecksum=0\n") != std::string::npos ? "saved" : "missing");
  }
  std::fputs(report, stderr);
  std::_Exit(0);
}

TEST(GameExit, EveryEndReturnsFromTheMainLoopThroughTheOneShutdown) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(run_to_the_end([] { glutTimerFunc(PRESS_AFTER_MS, press_south, 0); }), testing::ExitedWithCode(0),
              "status 1, pads closed, settings saved")
      << "main menu item 6 chosen on the pad";
  EXPECT_EXIT(run_to_the_end([] {
                catch_stop_signals();
                raise(SIGTERM);
              }), testing::ExitedWithCode(0),
              "status 0, pads closed, settings saved")
      << "a stop signal";
}

}  // namespace
