#pragma once
// Smooth motion: the window presented at the display's refresh between the game's ticks, each
// picture the last two ticks' lists blended (media/blend.h) by the time since the newer tick, over
// the real time between the two: at the newer tick's own time the picture shows the older tick's
// places (and whatever the newer tick added, at once), one interval later exactly the newer tick.
// A list that does not carry on the one before (a screen entered or changed, a NAV set up, a
// restart) is shown as it is. The ticks are the frame loop's, at the game's pace whatever the
// presentations do: a presentation that would still be drawing or swapping when the next tick is
// due waits until that tick has run.
//
// The refresh is the display's as the window system tells it, else 60 a second; VYA_PRESENT_HZ
// in the environment replaces it (a benchmark's aid). Where the swap waits for the display's
// refresh, a presentation starts just ahead of it, as long before as drawing takes, and the next is
// planned one refresh after the swap returned; where the swap does not wait (a virtual X server, a
// driver without vsync, the picture shown by the X server), presentations are paced at the rate.

#include <cstdint>

#include "media/draw_list.h"
#include "persist/motion_option.h"

// Classic: one picture per tick, each shown at once. Smooth: the swap waits for the display's
// refresh where the driver offers it, and the ticks seen so far are forgotten.
void set_motion(Motion motion);
bool smooth_motion_on();

// The list the next tick fills: the older of the two, emptied.
DrawList& list_for_tick();
// The tick that filled it ran at at_us (the frame clock's microseconds): its list is the newer.
void take_tick(std::int64_t at_us);

// What the loop does about presenting at now_us, the next tick due no earlier than tick_due_us:
// present now, or look again after wait_us; a negative wait_us: nothing to present before the tick.
struct PresentationPlan {
  bool now;
  std::int64_t wait_us;
};
PresentationPlan plan_presentation(std::int64_t now_us, std::int64_t tick_due_us);
// Draws the picture of the planned time and shows it.
void present();
// The window wants its picture again (uncovered, resized, maybe on another monitor): the next
// presentation draws it even when nothing moved since the last.
void present_again();

// The picture for at_us, without GL: the pair blended, or the newer list as it is. A screen's
// pictures are loaded once, at a list's first presentation, so a list shown again loads none.
const DrawList& picture_at(std::int64_t at_us);

// One picture of classic motion: the tick's list drawn and shown at once.
void show_list(const DrawList& list);
// For benchmarks: the pictures shown in the window since the motion was last set, in either
// motion, and the list the last one was drawn from.
long pictures_shown();
const DrawList& last_shown_list();
