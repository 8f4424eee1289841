#include "shell/entry.h"

#include <GL/freeglut.h>

#include <cstdlib>
#include <string>

#include "messages.h"
#include "persist/settings.h"
#include "platform/frame_clock.h"
#include "platform/input_wait.h"
#include "platform/stop_signals.h"
#include "shell/display.h"
#include "shell/flight_recorder.h"
#include "shell/focus.h"
#include "shell/frame_loop.h"
#include "shell/frame_trace.h"
#include "shell/game_exit.h"
#include "shell/game_window.h"
#include "shell/held_keys.h"
#include "shell/pad_input.h"
#include "shell/player_options.h"
#include "state/run.h"

using vya::run;
using vya::settings;

namespace {

constexpr const char* WINDOW_TITLE = "Veyrant Arcade [Playable Demo]";

void init_toolkit() {
  // The toolkit gets none of the program's arguments, only its name for the toolkit's own messages.
  int argc = 1;
  std::string name = program_name();
  char* argv[] = {name.data(), nullptr};
  glutInit(&argc, argv);
}

// The keyboard's special keys pass through the held keys, which the pads share.
void register_key_callbacks() {
  glutKeyboardFunc(on_keyboard_key);
  glutSpecialUpFunc(on_keyboard_special_up);
  glutSpecialFunc(on_keyboard_special_down);
}

// A stop signal ends the game as closing the window does.
void end_on_stop_signal() { end_game(EXIT_STATUS_CLOSED); }

}  // namespace

void start_engine(const char* profile) {
  open_engine(profile);
  sweep_unfinished_settings_saves();
  load_player_options();
  start_recorder();
  shut_down_when_display_lost();
  set_focus_handler(on_focus_change);
  start_pads();
  register_key_callbacks();
}

// The window's size goes to the picture.
void open_engine(const char* profile) {
  run.profile_name = profile;
  frame_trace.open_from_environment();
  init_toolkit();
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
  load_settings();
  open_game_window(WINDOW_TITLE, settings.fullscreen != 0);
  // At exit the GL context goes first, before the renderer's own static objects are destroyed
  // (the other order now and then crashes a software renderer as the process ends).
  std::atexit(glutExit);
  init_game();
  start_input_delivery();
  glutDisplayFunc(on_display);
  glutVisibilityFunc(on_visibility);
  glutReshapeFunc(on_reshape);
  glutSetCursor(GLUT_CURSOR_NONE);
}

int run_engine(const char* profile) {
  catch_stop_signals();
  start_engine(profile);
  return run_main_loop();
}

// Closing the window, a stop signal and main menu item 6 all return here, so every end keeps the
// settings and highscores of the run.
int run_main_loop() {
  glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_GLUTMAINLOOP_RETURNS);
  answer_stop_signals(end_on_stop_signal);
  glutMainLoop();
  return shut_down();
}
