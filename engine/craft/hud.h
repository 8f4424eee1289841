#pragma once
// The cockpit display along the right edge, and the one-line flight message.

#include "media/draw_list.h"
#include "state/world.h"

// What the frame shows, each a tag of its own (DrawObject::HUD_READOUT); the shield readouts in
// side order front, rear, left, right.
enum HudReadout {
  HUD_SCORE,
  HUD_MESSAGE,
  HUD_DAMAGE,
  HUD_SHIELD_FRONT,
  HUD_SHIELD_REAR,
  HUD_SHIELD_LEFT,
  HUD_SHIELD_RIGHT,
  HUD_ENERGY,
  HUD_GUN_LINE_1,
  HUD_GUN_LINE_2,
  HUD_MISSILES,
  HUD_SHIELD_PIPS,
  HUD_PROGRESS,
  HUD_ENERGY_BAR,
  HUD_SHIP_ICON,
  HUD_NAV_MAP,
};

// How far the frame moves per frame while it slides into place.
constexpr double HUD_SLIDE_STEP = 0.01;

// Drawn first in a flight frame, so the readouts stay in front of the frame picture drawn after
// them and of everything the flight draws later.
void draw_hud(DrawList& list);
// The frame's change after the HUD is drawn: the time of a message shown counted down, the frame
// slid one step in (not once the NAV is won: the banner carries it out).
void advance_hud();
// Where the frame stands after this frame's slide.
double slid_hud_offset();
// Replaces the message shown and restarts its timer; the text is cut to fit.
void show_flight_message(const char* text, int frames);