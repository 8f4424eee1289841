/*
 * Describes each screen as a table row and runs one frame of it from that row. run_screen does the
 * entry and the sound, then run_screen_frame either runs the stage step or draws, updates and
 * moves the stars. The shared run.screen_loaded tells whether the entry is done: it is set here,
 * and must be 0 again before another entry can run. A null list leaves out the drawing while the
 * game still changes.
 */
#include "shell/screen_table.h"

#include "craft/hud.h"
#include "flight/stage_loop.h"
#include "flight/stage_scripts.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/starfield.h"
#include "screens/credits.h"
#include "screens/intro.h"
#include "screens/screens.h"
#include "shell/controls_menu.h"
#include "shell/flight_keys.h"
#include "shell/keys.h"
#include "state/run.h"

using vya::run;

namespace {

// With a null start run_screen makes no sound call at all, so entering such a screen does not
// itself stop music that is playing.
constexpr ScreenSound SILENT{nullptr, nullptr};
constexpr ScreenSound INTRO_EFFECT{start_screen_effect, INTRO_SOUND};
constexpr ScreenSound MENU_MUSIC{start_screen_music, MENU_SONG};
constexpr ScreenSound CREDITS_MUSIC{start_screen_music, CREDITS_SONG};
constexpr ScreenSound STAGE_MUSIC{start_screen_music, STAGE_SONG};

constexpr Screen SCREENS[] = {
    // state, pictures, entered by the frame, entry, sound, draw, update, stage step, stars, Esc, input
    {STATE_INTRO, INTRO_SET, false, nullptr, INTRO_EFFECT, draw_intro, fade_intro, nullptr, NO_STARS, end_intro,
     INPUT_INTRO},
    {STATE_MAIN_MENU, MAIN_MENU_SET, true, nullptr, MENU_MUSIC, draw_main_menu, nullptr, nullptr, STARS_LEFT, nullptr,
     INPUT_MENU},
    {STATE_SETTINGS, SETTINGS_SET, true, nullptr, SILENT, draw_settings_menu, nullptr, nullptr, STARS_LEFT,
     leave_to_main_menu, INPUT_MENU},
    {STATE_CONTROLS, CONTROLS_SET, true, nullptr, SILENT, draw_controls_screen, nullptr, nullptr, STARS_LEFT,
     leave_controls_screen, INPUT_MENU},
    {STATE_STAGE_SELECT, STAGE_SELECT_SET, true, nullptr, SILENT, draw_stage_select, nullptr, nullptr, STARS_LEFT,
     leave_to_main_menu, INPUT_MENU},
    {STATE_HIGHSCORES, HIGHSCORES_SET, true, nullptr, SILENT, draw_highscore_screen, nullptr, nullptr, STARS_LEFT,
     leave_to_main_menu, INPUT_MENU},
    {STATE_CREDITS, CREDITS_SET, true, nullptr, CREDITS_MUSIC, draw_credits, scroll_credits, nullptr, STARS_LEFT,
     leave_to_main_menu, INPUT_MENU},
    {STATE_SHIP_SELECT, SHIP_SELECT_SET, true, nullptr, SILENT, draw_ship_select, nullptr, nullptr, STARS_LEFT,
     leave_to_main_menu, INPUT_MENU},
    {STATE_NAV1, NAV1_SET, true, setup_nav1, STAGE_MUSIC, nullptr, nullptr,
     [](DrawList* list) { run_stage_step(STATE_NAV1, list); }, NO_STARS, open_quit_prompt, INPUT_FLIGHT},
    {STATE_NAV2, NAV2_SET, true, setup_nav2, STAGE_MUSIC, nullptr, nullptr,
     [](DrawList* list) { run_stage_step(STATE_NAV2, list); }, NO_STARS, open_quit_prompt, INPUT_FLIGHT},
    {STATE_QUIT_PROMPT, NO_TEXTURE_SET, false, nullptr, SILENT, draw_quit_prompt, advance_hud, nullptr, STARS_DOWN,
     nullptr, INPUT_QUIT_PROMPT},
};

}  // namespace

const Screen* screen_of(int state) {
  for (const Screen& screen : SCREENS) {
    if (screen.state == state) return &screen;
  }
  return nullptr;
}

TextureSetId texture_set_of(int state) {
  const Screen* screen = screen_of(state);
  return screen ? screen->texture_set : NO_TEXTURE_SET;
}

InputContext input_context() {
  const Screen* screen = screen_of(run.game_state);
  return screen ? screen->input : INPUT_MENU;
}

bool run_screen(const Screen& screen, DrawList* list) {
  // The intro and the quit prompt have entered_by_frame false, so they neither read nor set
  // screen_loaded here, and run_screen returns false for them.
  const bool entered = screen.entered_by_frame && run.screen_loaded == 0;
  if (entered) {
    // The load is added ahead of what the screen draws, and enter runs before the first stage
    // step, so setup_nav1 has finished when run_stage_step is first called.
    if (list) add_picture_load(*list, screen.texture_set);
    if (screen.enter) screen.enter();
    run.screen_loaded = 1;
  }
  if (screen.sound.start) screen.sound.start(screen.sound.path);
  run_screen_frame(screen, list);
  return entered;
}

void run_screen_frame(const Screen& screen, DrawList* list) {
  if (screen.stage_step) {
    // A row with a stage step ends here: a draw, update or star motion given in the same row would
    // be ignored.
    screen.stage_step(list);
    return;
  }
  if (screen.draw && list) screen.draw(*list);
  if (screen.update) screen.update();
  if (screen.stars == NO_STARS) return;
  // The stars move without a list too, so a headless frame changes the same state as a drawn one.
  move_starfield(screen.stars == STARS_DOWN ? 1 : 0);
  if (list) draw_starfield(*list);
}
