#include "shell/frame_loop.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "media/random.h"
#include "media/sound_lib.h"
#include "media/starfield.h"
#include "media/texture_sets.h"
#include "persist/assists.h"
#include "platform/frame_clock.h"
#include "platform/window.h"
#include "shell/display.h"
#include "shell/frame_trace.h"
#include "shell/screen_table.h"
#include "shell/tick_command.h"
#include "state/run.h"
#include "state/world.h"

using vya::run;

namespace {

constexpr float ALPHA_THRESHOLD = 0.1f;
constexpr int SOUND_MIX_RATE = 44100;
constexpr int SOUND_CHANNELS = 32;
// The frame clock counts whole milliseconds, so the last millisecond before a frame is due
// is waited in small steps: frames then start within a tenth of a millisecond of being due.
constexpr int FINE_WAIT_US = 100;

// Set when the pacing posts a frame; a redisplay the window asks for by itself finds it clear.
bool frame_due = false;

// The time from the last tick to the next, and what it leaves over of a millisecond, in hundredths
// of the speed: at 75 % the ticks come 53, 53 and 54 ms apart, 160 ms for three.
struct TickPacing {
  int interval_ms = FRAME_INTERVAL_MS;
  int remainder = 0;
};
TickPacing pacing;

// A flight flown at a slower game speed has fewer ticks a second; the menus run at the full one.
int game_speed() {
  const bool flown = in_flight(run.game_state) || run.game_state == STATE_QUIT_PROMPT;
  return flown ? vya::flight.assists.game_speed : GAME_SPEED_FULL;
}

void pace_next_tick() {
  const int speed = game_speed();
  const int scaled = FRAME_INTERVAL_MS * GAME_SPEED_FULL + pacing.remainder;
  pacing.interval_ms = scaled / speed;
  pacing.remainder = scaled % speed;
}

void start_sound_library() {
  FSOUND_SetOutput(FSOUND_OUTPUT_DSOUND);
  FSOUND_SetDriver(0);
  FSOUND_Init(SOUND_MIX_RATE, SOUND_CHANNELS, 0);
  FSOUND_SetMixer(FSOUND_MIXER_QUALITY_AUTODETECT);
}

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

}  // namespace

void init_game() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, 1, 0, 1);
  glMatrixMode(GL_MODELVIEW);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glEnable(GL_ALPHA_TEST);

  init_starfield();
  seed_game_rand_from_time();
  start_sound_library();
  load_texture_set(texture_set_of(run.game_state));

  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, ALPHA_THRESHOLD);
  init_picture();
}

void on_visibility(int visible) { frame_clock->set_idle(visible == WINDOW_VISIBLE ? on_idle : nullptr); }

// Posts a frame at most every FRAME_INTERVAL_MS (less often at a slower game speed). Until one is
// due it waits for input (never past the due time) instead of spinning, so the game does not burn a
// whole core between frames and a key reaches its callback the moment it arrives.
void on_idle() {
  const int now = frame_clock->elapsed_ms();
  if (run.last_frame_time != 0 && now < run.last_frame_time + pacing.interval_ms) {
    const int remaining_ms = run.last_frame_time + pacing.interval_ms - now;
    frame_clock->wait_us(remaining_ms > 1 ? (remaining_ms - 1) * 1000 : FINE_WAIT_US);
    return;
  }
  run.last_frame_time = now;
  pace_next_tick();
  frame_due = true;
  frame_clock->post_redisplay();
}

// A frame the pacing posted runs the game. A redisplay the window asks for by itself (uncovered,
// resized, put to full screen) shows the last picture again at the new size, so dragging the
// window's border never runs the game faster. The screen saver is held off only in flight: a
// player who paused or sits in the menus may leave, and the screen then sleeps or locks as usual.
void on_display() {
  keep_screen_awake(in_flight(run.game_state));
  if (!frame_due) {
    show_picture();
    return;
  }
  frame_due = false;
  display_frame();
}

void display_frame() {
  if (!take_tick_command()) return;
  begin_picture();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  for (const StateRange& place : FRAME_ORDER) {
    if (run.game_state < place.first || run.game_state > place.last) continue;
    if (const Screen* screen = screen_of(run.game_state)) run_screen(*screen);
  }
  show_picture();
  frame_trace.after_frame();
}
