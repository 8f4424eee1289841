#include "shell/tick.h"

#include "media/random.h"
#include "media/starfield.h"
#include "shell/frame_trace.h"
#include "shell/screen_table.h"
#include "shell/tick_command.h"
#include "state/run.h"

using vya::run;

namespace {

// The order a frame tests the screens in. Each test re-reads game_state, so a screen that switches
// while it runs has the new screen entered and drawn in the same frame when that one comes later.
// The flight is one place in the order: a NAV that ends starts the next on the next frame.
struct StateRange {
  int first;
  int last;
};
constexpr StateRange FRAME_ORDER[] = {
    {STATE_INTRO, STATE_INTRO},
    {STATE_MAIN_MENU, STATE_MAIN_MENU},
    {STATE_SETTINGS, STATE_SETTINGS},
    {STATE_CONTROLS, STATE_CONTROLS},
    {STATE_STAGE_SELECT, STATE_STAGE_SELECT},
    {STATE_HIGHSCORES, STATE_HIGHSCORES},
    {STATE_CREDITS, STATE_CREDITS},
    {STATE_SHIP_SELECT, STATE_SHIP_SELECT},
    {FLIGHT_STATE_FIRST, FLIGHT_STATE_LAST},
    {STATE_QUIT_PROMPT, STATE_QUIT_PROMPT},
};

// The one screen that ran the last tick; none when no screen or several did.
constexpr int NO_SCREEN = -1000;
int last_tick_screen = NO_SCREEN;

}  // namespace

void start_game() {
  init_starfield();
  seed_game_rand_from_time();
}

bool run_tick(DrawList* list) {
  if (!take_tick_command()) return false;
  run_tick_screens(list);
  return true;
}

// A list continues the last tick's scene when one and the same screen ran both and none was
// entered.
void run_tick_screens(DrawList* list) {
  int screens_run = 0, screen_run = NO_SCREEN;
  bool entered = false;
  for (const StateRange& place : FRAME_ORDER) {
    if (run.game_state < place.first || run.game_state > place.last) continue;
    const Screen* screen = screen_of(run.game_state);
    if (screen == nullptr) continue;
    screen_run = run.game_state;
    ++screens_run;
    entered = run_screen(*screen, list) || entered;
  }
  if (screens_run != 1) screen_run = NO_SCREEN;
  if (list) list->continues = !entered && screen_run != NO_SCREEN && screen_run == last_tick_screen;
  last_tick_screen = screen_run;
}

void run_headless_frame() {
  if (run_tick(nullptr)) frame_trace.after_frame();
}
