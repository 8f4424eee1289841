#include "shell/entry.h"

#include <cstdlib>

#include "persist/settings.h"
#include "platform/frame_clock.h"
#include "platform/input_wait.h"
#include "platform/stop_signals.h"
#include "platform/window.h"
#include "shell/controls.h"
#include "shell/display.h"
#include "shell/flight_recorder.h"
#include "shell/focus.h"
#include "shell/frame_loop.h"
#include "shell/frame_trace.h"
#include "shell/game_exit.h"
#include "shell/game_window.h"
#include "shell/pad_input.h"
#include "shell/player_options.h"
#include "shell/tick.h"
#include "state/run.h"

using vya::run;
using vya::settings;

namespace {

constexpr const char* WINDOW_TITLE = "Veyrant Arcade [Playable Demo]";
constexpr int EXIT_STATUS_NO_DISPLAY = 1;

// A stop signal ends the game as closing the window does.
void end_on_stop_signal() { end_game(EXIT_STATUS_CLOSED); }
void end_on_window_closed() { end_game(EXIT_STATUS_CLOSED); }

// The window uncovered or resized shows the last picture again at once.
void show_again() { frame_clock->post_redisplay(); }
void take_new_size(int width, int height) {
  on_reshape(width, height);
  frame_clock->post_redisplay();
}
void take_visibility(bool visible) { on_visibility(visible ? WINDOW_VISIBLE : WINDOW_HIDDEN); }

}  // namespace

void start_engine(const char* profile) {
  open_engine(profile);
  sweep_unfinished_settings_saves();
  start_recorder();
  shut_down_when_display_lost();
  set_focus_handler(on_focus_change);
  start_pads();
  set_key_handler(on_keyboard_key);
  set_close_handler(end_on_window_closed);
}

void open_engine(const char* profile) {
  run.profile_name = profile;
  frame_trace.open_from_environment();
  load_settings();
  load_player_options();
  if (!open_game_window(WINDOW_TITLE, settings.fullscreen != 0)) std::exit(EXIT_STATUS_NO_DISPLAY);
  // At exit the GL context goes first, before the renderer's own static objects are destroyed
  // (the other order now and then crashes a software renderer as the process ends).
  std::atexit(close_window);
  init_game();
  set_display_handler(on_display);
  set_visibility_handler(take_visibility);
  set_resize_handler(take_new_size);
  set_expose_handler(show_again);
  on_visibility(WINDOW_VISIBLE);
}

void open_headless_engine(const char* profile) {
  frame_trace.open_from_environment();
  load_settings();
  open_sealed_engine(profile);
}

void open_sealed_engine(const char* profile) {
  run.profile_name = profile;
  start_game();
}

int run_engine(const char* profile) {
  catch_stop_signals();
  start_engine(profile);
  return run_main_loop();
}

// Closing the window, a stop signal and main menu item 6 all return here, so every end keeps the
// settings and highscores of the run.
int run_main_loop() {
  answer_stop_signals(end_on_stop_signal);
  run_event_loop();
  return shut_down();
}
