/*
 * Supplies the controls menu as one constant table, with small functions that read and change the
 * chosen options. An option row carries a pair of these, so drawing and stepping it need no case
 * of their own for each option. The functions work directly on the global choices, so a value read
 * after a step or a reset is already the new one.
 */
#include "screens/controls_rows.h"

#include "persist/assists.h"
#include "persist/motion_option.h"
#include "state/bindings.h"

using vya::chosen_assists;
using vya::chosen_motion;

namespace {

const char* hold_to_fire_value() { return chosen_assists.hold_to_fire ? "On" : "Off"; }
// With two values either direction is the same flip, so the argument is ignored.
void step_hold_to_fire(int) { chosen_assists.hold_to_fire = chosen_assists.hold_to_fire ? 0 : 1; }

const char* game_speed_value() {
  switch (chosen_assists.game_speed) {
    case GAME_SPEED_THREE_QUARTERS: return "75 %";
    case GAME_SPEED_HALF: return "50 %";
    default: return "100 %";
  }
}

// Forward runs 100, 75, 50 and round again; backward the other way.
void step_game_speed(int direction) {
  // In a ring of three, two steps forward are one step back: from 100 backward passes 75 and lands
  // on 50. A fourth speed would break this.
  int speed = next_game_speed(chosen_assists.game_speed);
  if (direction < 0) speed = next_game_speed(speed);
  chosen_assists.game_speed = speed;
}

const char* smooth_motion_value() { return chosen_motion == Motion::SMOOTH ? "On" : "Off"; }
void step_smooth_motion(int) { chosen_motion = chosen_motion == Motion::SMOOTH ? Motion::CLASSIC : Motion::SMOOTH; }

// Rows of one kind stay together, because the screen puts a gap wherever the kind changes. FIRE in
// the option and reset rows is only a filler, so check the kind before using the action; the null
// functions of the other kinds need the same check.
constexpr ControlsRow ROWS[] = {
    {ControlsRowKind::BINDING, "Steer left", Action::LEFT, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Steer right", Action::RIGHT, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Steer up", Action::UP, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Steer down", Action::DOWN, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Fire", Action::FIRE, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Switch guns", Action::SWITCH_GUNS, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Full guns", Action::FULL_GUNS, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Missiles", Action::MISSILES, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Sound on / off", Action::SOUND, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Music on / off", Action::MUSIC, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Sound volume", Action::SOUND_VOLUME, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Music volume", Action::MUSIC_VOLUME, nullptr, nullptr},
    {ControlsRowKind::BINDING, "Quit question", Action::BACK, nullptr, nullptr},
    {ControlsRowKind::OPTION, "Hold to fire", Action::FIRE, hold_to_fire_value, step_hold_to_fire},
    {ControlsRowKind::OPTION, "Game speed", Action::FIRE, game_speed_value, step_game_speed},
    {ControlsRowKind::OPTION, "Smooth motion", Action::FIRE, smooth_motion_value, step_smooth_motion},
    {ControlsRowKind::DEFAULTS, "Reset every default", Action::FIRE, nullptr, nullptr},
};

}  // namespace

std::span<const ControlsRow> controls_rows() { return ROWS; }

const ControlsRow& controls_row(int row) {
  const int count = static_cast<int>(std::size(ROWS));
  // Cursors out of range are clamped: with 17 rows, 0 gives the first and 18 the last.
  return ROWS[row < 1 ? 0 : row > count ? count - 1 : row - 1];
}

void reset_every_default() {
  vya::bindings = default_bindings();
  chosen_assists = {};
  chosen_motion = Motion::SMOOTH;
}
