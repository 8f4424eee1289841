#include "shell/frame_loop.h"

#include <cstdint>

#include "media/drawer.h"
#include "media/sound_lib.h"
#include "media/texture_sets.h"
#include "persist/assists.h"
#include "persist/motion_option.h"
#include "platform/frame_clock.h"
#include "platform/window.h"
#include "shell/display.h"
#include "shell/frame_trace.h"
#include "shell/presentation.h"
#include "shell/screen_table.h"
#include "shell/tick.h"
#include "state/run.h"
#include "state/world.h"

using vya::run;

namespace {

constexpr int SOUND_MIX_RATE = 44100;
constexpr int SOUND_CHANNELS = 32;
// The frame clock counts whole milliseconds, so the last millisecond before a frame is due
// is waited in small steps: frames then start within a tenth of a millisecond of being due.
constexpr int FINE_WAIT_US = 100;

constexpr int US_PER_MS = 1000;

// Set when the pacing posts a frame, or with smooth motion a presentation between frames; a
// redisplay the window asks for by itself finds both clear.
bool frame_due = false;
bool presentation_due = false;

// The window's frames are drawn from this list, refilled every tick.
DrawList frame_list;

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

// With smooth motion, between frames: posts a presentation that is due and done before the next
// frame, or shortens the wait to the next one's start. The frame comes due no earlier than the
// start of the millisecond it is due in.
bool post_presentation(int remaining_ms, int& wait_us) {
  const std::int64_t now_us = frame_clock->elapsed_us();
  const PresentationPlan plan = plan_presentation(now_us, now_us + std::int64_t{remaining_ms - 1} * US_PER_MS);
  if (plan.now) {
    presentation_due = true;
    frame_clock->post_redisplay();
    return true;
  }
  if (plan.wait_us >= 0 && plan.wait_us < wait_us) wait_us = static_cast<int>(plan.wait_us);
  return false;
}

// With smooth motion a frame only runs the tick: its list is kept for the presentations.
void tick_for_presentation() {
  const std::int64_t at_us = frame_clock->elapsed_us();
  if (!run_tick(&list_for_tick())) return;
  take_tick(at_us);
  frame_trace.after_frame();
}

}  // namespace

void init_game() {
  set_up_drawing();
  start_game();
  start_sound_library();
  load_texture_set(texture_set_of(run.game_state));
  init_picture();
  set_motion(vya::chosen_motion);
}

void on_visibility(int visible) { frame_clock->set_idle(visible == WINDOW_VISIBLE ? on_idle : nullptr); }

// Posts a frame at most every FRAME_INTERVAL_MS (less often at a slower game speed), and with
// smooth motion the presentations between them. Until one is due it waits for input (never past the
// due time) instead of spinning, so the game does not burn a whole core between frames and a key
// reaches its callback the moment it arrives.
void on_idle() {
  const int now = frame_clock->elapsed_ms();
  if (run.last_frame_time != 0 && now < run.last_frame_time + pacing.interval_ms) {
    const int remaining_ms = run.last_frame_time + pacing.interval_ms - now;
    int wait_us = remaining_ms > 1 ? (remaining_ms - 1) * US_PER_MS : FINE_WAIT_US;
    if (smooth_motion_on() && post_presentation(remaining_ms, wait_us)) return;
    frame_clock->wait_us(wait_us);
    return;
  }
  run.last_frame_time = now;
  pace_next_tick();
  frame_due = true;
  frame_clock->post_redisplay();
}

// A frame the pacing posted runs the game: drawn and shown at once in classic motion, kept for the
// presentations in smooth motion. A redisplay the window asks for by itself (uncovered, resized,
// put to full screen) shows the last picture again at the new size, so dragging the window's
// border never runs the game faster. The screen saver is held off only in flight: a player who
// paused or sits in the menus may leave, and the screen then sleeps or locks as usual.
void on_display() {
  keep_screen_awake(in_flight(run.game_state));
  if (frame_due) {
    frame_due = false;
    if (smooth_motion_on()) {
      tick_for_presentation();
    } else {
      display_frame();
    }
  } else if (presentation_due) {
    presentation_due = false;
    present();
  } else if (smooth_motion_on()) {
    present_again();
  } else {
    show_picture();
  }
}

void display_frame() {
  frame_list.clear();
  if (!run_tick(&frame_list)) return;
  show_list(frame_list);
  frame_trace.after_frame();
}
