#include "shell/presentation.h"

#include <algorithm>
#include <cstdlib>

#include "flight/tick_moves.h"
#include "media/blend.h"
#include "media/drawer.h"
#include "media/texture_sets.h"
#include "platform/frame_clock.h"
#include "platform/window.h"
#include "shell/display.h"

namespace {

constexpr int DEFAULT_REFRESH_HZ = 60;
constexpr const char* REFRESH_VARIABLE = "VYA_PRESENT_HZ";
// Far beyond any display; it keeps a wild setting from pacing nothing at all.
constexpr int MAX_REFRESH_HZ = 1000;
constexpr std::int64_t US_PER_S = 1000000;
// Ahead of a refresh that the swap waits for: the drawing's time and this much for waking late.
constexpr std::int64_t WAKE_MARGIN_US = 2000;
// Two ticks further apart than this (the window hidden, a stall) are not blended: the motion of one
// tick would crawl across it.
constexpr std::int64_t LONGEST_BLENDED_GAP_US = 200000;
constexpr std::int64_t NONE = -1;

struct Tick {
  DrawList list;
  std::int64_t at_us = 0;
};

struct Presenter {
  bool smooth = false;
  // The swap interval asks for the display's refresh, and the driver took it.
  bool swap_waits = false;
  std::int64_t period_us = US_PER_S / DEFAULT_REFRESH_HZ;

  Tick ticks[2];
  int newer = 0;
  int ticks_seen = 0;
  // The newer list was presented, so its pictures are loaded.
  bool newer_presented = false;
  // The share of the way the last presentation of this pair stood at.
  double last_share = 0.0;
  bool again = false;

  std::int64_t next_at_us = NONE;
  // How long drawing a picture takes, and how long after its planned time a swap returns: each the
  // longest lately, forgotten an eighth a presentation.
  std::int64_t drawing_us = 0;
  std::int64_t overrun_us = 0;

  long shown = 0;
  const DrawList* last_shown = &picture;

  MoveLimits limits = tick_move_limits();
  ListBlender blender;
  DrawList picture;
};

Presenter presenter;

int refresh_hz() {
  if (const char* forced = std::getenv(REFRESH_VARIABLE)) {
    const int hz = std::atoi(forced);
    if (hz > 0) return std::min(hz, MAX_REFRESH_HZ);
  }
  const int hz = display_refresh_hz();
  return hz > 0 ? hz : DEFAULT_REFRESH_HZ;
}

// True when the swap now waits for the display's refresh: adaptive where offered (a late picture
// is shown at once rather than a whole refresh later), else the plain wait.
bool ask_swap_to_wait(bool wait) {
  if (wait) return set_swap_interval(-1) || set_swap_interval(1);
  set_swap_interval(0);
  return false;
}

bool waits_for_refresh() { return presenter.swap_waits && shown_by_swap(); }

std::int64_t lead_us() { return waits_for_refresh() ? presenter.drawing_us + WAKE_MARGIN_US : 0; }

void remember_longest(std::int64_t& longest, std::int64_t sample) {
  longest = std::max(std::max<std::int64_t>(sample, 0), longest - longest / 8);
}

const Tick& newer_tick() { return presenter.ticks[presenter.newer]; }
const Tick& older_tick() { return presenter.ticks[1 - presenter.newer]; }

// The interval between the two ticks when the newer carries on the older one's scene; 0 when the
// newer is to be shown as it is.
std::int64_t blended_interval() {
  if (presenter.ticks_seen < 2 || !newer_tick().list.continues) return 0;
  const std::int64_t interval = newer_tick().at_us - older_tick().at_us;
  return interval > 0 && interval <= LONGEST_BLENDED_GAP_US ? interval : 0;
}

double share_at(std::int64_t at_us) {
  const std::int64_t interval = blended_interval();
  if (interval == 0) return 1.0;
  return std::clamp(static_cast<double>(at_us - newer_tick().at_us) / interval, 0.0, 1.0);
}

bool wanted() {
  if (presenter.ticks_seen == 0) return false;
  return !presenter.newer_presented || presenter.again || presenter.last_share < 1.0;
}

// A list that was never shown still loads its pictures before the next is drawn over them.
void load_pictures_of(const DrawList& list) {
  for (const DrawItem& item : list.items)
    if (item.kind == DrawKind::LOAD_PICTURES) load_texture_set(item.pictures);
}

// Planned one refresh after the last: where the swap waits, after it returned, which follows the
// display's own phase; a plan fallen behind keeps its phase.
void plan_next(std::int64_t planned_us, std::int64_t returned_us) {
  Presenter& p = presenter;
  p.next_at_us = (waits_for_refresh() ? std::max(planned_us, returned_us) : planned_us) + p.period_us;
  if (p.next_at_us + p.period_us <= returned_us)
    p.next_at_us += (returned_us - p.next_at_us) / p.period_us * p.period_us;
}

}  // namespace

void set_motion(Motion motion) {
  Presenter& p = presenter;
  p.smooth = motion == Motion::SMOOTH;
  p.swap_waits = ask_swap_to_wait(p.smooth);
  p.period_us = US_PER_S / refresh_hz();
  p.ticks_seen = 0;
  p.newer_presented = false;
  p.again = false;
  p.last_share = 0.0;
  p.next_at_us = NONE;
  p.drawing_us = p.overrun_us = 0;
  p.shown = 0;
}

bool smooth_motion_on() { return presenter.smooth; }

DrawList& list_for_tick() {
  DrawList& list = presenter.ticks[1 - presenter.newer].list;
  list.clear();
  return list;
}

void take_tick(std::int64_t at_us) {
  Presenter& p = presenter;
  if (p.ticks_seen > 0 && !p.newer_presented) load_pictures_of(newer_tick().list);
  p.newer = 1 - p.newer;
  p.ticks[p.newer].at_us = at_us;
  p.ticks_seen = std::min(p.ticks_seen + 1, 2);
  p.newer_presented = false;
  p.last_share = 0.0;
}

PresentationPlan plan_presentation(std::int64_t now_us, std::int64_t tick_due_us) {
  Presenter& p = presenter;
  if (!wanted()) return {false, NONE};
  if (p.next_at_us == NONE) p.next_at_us = now_us + lead_us();
  const std::int64_t start_us = p.next_at_us - lead_us();
  if (now_us < start_us) return {false, start_us - now_us};
  // Every tick's list is shown once, even where drawing takes longer than a tick.
  if (p.newer_presented && std::max(p.next_at_us, now_us) + p.overrun_us > tick_due_us) return {false, NONE};
  return {true, 0};
}

void present() {
  Presenter& p = presenter;
  const std::int64_t start_us = frame_clock->elapsed_us();
  const std::int64_t planned_us = std::max(p.next_at_us, start_us);
  const DrawList& picture = picture_at(planned_us);
  // Loading a screen's pictures is no measure of drawing one.
  const bool loads = std::any_of(picture.items.begin(), picture.items.end(),
                                 [](const DrawItem& item) { return item.kind == DrawKind::LOAD_PICTURES; });
  p.last_share = share_at(planned_us);
  begin_picture();
  draw_frame(picture);
  finish_picture();
  const std::int64_t drawn_us = frame_clock->elapsed_us();
  show_picture();
  const std::int64_t returned_us = frame_clock->elapsed_us();
  if (!loads) {
    remember_longest(p.drawing_us, drawn_us - start_us);
    remember_longest(p.overrun_us, returned_us - planned_us);
  }
  plan_next(planned_us, returned_us);
  p.newer_presented = true;
  p.again = false;
  ++p.shown;
  p.last_shown = &picture;
}

void present_again() {
  presenter.again = true;
  presenter.period_us = US_PER_S / refresh_hz();
}

const DrawList& picture_at(std::int64_t at_us) {
  Presenter& p = presenter;
  if (blended_interval() != 0) {
    p.blender.blend(older_tick().list, newer_tick().list, share_at(at_us), p.limits, p.picture);
  } else {
    p.picture = newer_tick().list;
  }
  if (p.newer_presented)
    std::erase_if(p.picture.items, [](const DrawItem& item) { return item.kind == DrawKind::LOAD_PICTURES; });
  return p.picture;
}

void show_list(const DrawList& list) {
  begin_picture();
  draw_frame(list);
  show_picture();
  ++presenter.shown;
  presenter.last_shown = &list;
}

long pictures_shown() { return presenter.shown; }

const DrawList& last_shown_list() { return *presenter.last_shown; }
