/*
 * Turns key and pad changes into game moves in two stages. The event side notes each real change
 * in a queue; take_control_moves later empties it in order, giving each press a meaning by the
 * input context of that moment and handing the moves to the caller's function. Two sets of down
 * flags keep the stages apart: one as noted, one as taken. Each control also remembers the action
 * it went down as, so its release undoes that same action even if the context or the bindings have
 * changed since.
 */
#include "shell/controls.h"

#include <optional>
#include <vector>

#include "shell/controls_menu.h"
#include "shell/game_window.h"
#include "shell/screen_table.h"
#include "state/bindings.h"
#include "state/world.h"

namespace {

// A key or pad control as it went down or up, or the focus lost.
struct Noted {
  enum Kind { KEY, PAD, FOCUS_LOST } kind;
  int slot;  // PAD
  int code;  // the Key or the PadControl
  bool down;
};

// Far more than come between two ticks; more only costs an allocation.
constexpr std::size_t NOTED_RESERVE = 64;

struct Controls {
  std::vector<Noted> noted = [] {
    std::vector<Noted> v;
    v.reserve(NOTED_RESERVE);
    return v;
  }();
  // As noted: what is down, so that the focus lost lets go of exactly that.
  bool key_down_noted[KEY_COUNT] = {};
  bool pad_down_noted[MAX_PADS][PAD_CONTROL_COUNT] = {};
  // As taken at the command point: what is down, the action each went down as (none: it meant
  // nothing there), and how many controls hold each action.
  bool key_down[KEY_COUNT] = {};
  bool pad_down[MAX_PADS][PAD_CONTROL_COUNT] = {};
  std::optional<Action> key_held_as[KEY_COUNT];
  std::optional<Action> pad_held_as[MAX_PADS][PAD_CONTROL_COUNT];
  // Equals the number of key_held_as and pad_held_as entries naming that action; goes_down and
  // goes_up change both together.
  int holders[ACTION_COUNT] = {};
};

Controls controls;

// The moves of one command point: at most COMMAND_MAX_MOVES, FIRE among them or not.
struct Giver {
  int taken;
  void (*take)(const Move& move);
  bool fired = false;

  void give(const Move& move) {
    // The count starts from what the caller has already taken, so the limit covers the whole
    // command point; moves beyond it are dropped.
    if (taken == COMMAND_MAX_MOVES) return;
    ++taken;
    if (move == Move{Action::FIRE, true}) fired = true;
    take(move);
  }
};

std::optional<Action> direction_of_key(Key key) {
  switch (key) {
    case Key::LEFT: return Action::LEFT;
    case Key::RIGHT: return Action::RIGHT;
    case Key::UP: return Action::UP;
    case Key::DOWN: return Action::DOWN;
    default: return std::nullopt;
  }
}

std::optional<Action> direction_of_pad(PadControl control, bool stick_only) {
  switch (control) {
    case PAD_STICK_LEFT: return Action::LEFT;
    case PAD_STICK_RIGHT: return Action::RIGHT;
    case PAD_STICK_UP: return Action::UP;
    case PAD_STICK_DOWN: return Action::DOWN;
    default: break;
  }
  // In flight the D-pad has no fixed direction, which leaves it to the bindings.
  if (stick_only) return std::nullopt;
  switch (control) {
    case PAD_DPAD_LEFT: return Action::LEFT;
    case PAD_DPAD_RIGHT: return Action::RIGHT;
    case PAD_DPAD_UP: return Action::UP;
    case PAD_DPAD_DOWN: return Action::DOWN;
    default: return std::nullopt;
  }
}

std::optional<Action> key_meaning(Key key) {
  const bool enter = key == Key::ENTER || key == Key::KP_ENTER;
  switch (input_context()) {
    case INPUT_INTRO:
      if (key == Key::ESC) return Action::BACK;
      break;
    case INPUT_MENU:
      if (key == Key::ESC) return Action::BACK;
      if (enter) return Action::CONFIRM;
      return direction_of_key(key);
    case INPUT_FLIGHT:
      if (key == Key::ESC) return Action::BACK;
      if (enter) return Action::CONFIRM;
      return action_of_key(vya::bindings, key);
    case INPUT_QUIT_PROMPT:
      if (key == Key::Y) return Action::YES;
      if (key == Key::N) return Action::NO;
      break;
  }
  return std::nullopt;
}

std::optional<Action> pad_meaning(PadControl control) {
  switch (input_context()) {
    case INPUT_INTRO:
      if (control == PAD_SOUTH || control == PAD_EAST || control == PAD_BACK || control == PAD_START) return Action::BACK;
      break;
    case INPUT_MENU:
      if (control == PAD_SOUTH || control == PAD_START) return Action::CONFIRM;
      if (control == PAD_EAST || control == PAD_BACK) return Action::BACK;
      return direction_of_pad(control, false);
    case INPUT_FLIGHT:
      if (control == PAD_BACK) return Action::BACK;
      // START confirms only once the game is over; before that it acts as BACK.
      if (control == PAD_START) return vya::flight.game_over == 1 ? Action::CONFIRM : Action::BACK;
      if (const auto direction = direction_of_pad(control, true)) return direction;
      return action_of_pad(vya::bindings, control);
    case INPUT_QUIT_PROMPT:
      // A control bound to FIRE gives no answer here, even if it is PAD_SOUTH, so firing on as the
      // prompt opens cannot answer it.
      if (action_of_pad(vya::bindings, control) == Action::FIRE) break;
      if (control == PAD_NORTH || control == PAD_SOUTH) return Action::YES;
      if (control == PAD_EAST || control == PAD_BACK || control == PAD_START) return Action::NO;
      break;
  }
  return std::nullopt;
}

// A direction goes down with the first control that holds it; every other action acts with each.
void goes_down(std::optional<Action>& held_as, std::optional<Action> action, Giver& giver) {
  held_as = action;
  if (!action) return;
  // For an action that acts on release, two controls count 0 to 1 to 2 and only the first gives a
  // move; letting go counts back, and only the step from 1 to 0 gives the release.
  const bool first = controls.holders[static_cast<int>(*action)]++ == 0;
  if (first || !acts_on_release(*action)) giver.give({*action, true});
}

// ... and goes up with the last.
void goes_up(std::optional<Action>& held_as, Giver& giver) {
  if (!held_as) return;
  const Action action = *held_as;
  held_as.reset();
  if (--controls.holders[static_cast<int>(action)] == 0 && acts_on_release(action)) giver.give({action, false});
}

void take_key(Key key, bool down, Giver& giver) {
  const int k = static_cast<int>(key);
  controls.key_down[k] = down;
  // Releases are handled before the binding check, so a control held since before the wait still
  // lets go of its action. A press used for a binding stores no action, and its release gives
  // nothing.
  if (!down) return goes_up(controls.key_held_as[k], giver);
  if (waiting_for_binding()) return take_key_for_binding(key);
  goes_down(controls.key_held_as[k], key_meaning(key), giver);
}

void take_pad(int slot, PadControl control, bool down, Giver& giver) {
  controls.pad_down[slot][control] = down;
  if (!down) return goes_up(controls.pad_held_as[slot][control], giver);
  if (waiting_for_binding()) return take_pad_for_binding(control);
  goes_down(controls.pad_held_as[slot][control], pad_meaning(control), giver);
}

// Reads the taken down flags, not the holder counts, so a fire control pressed in a menu and still
// held counts once flight begins.
bool fire_held() {
  const ActionBinding& fire = vya::bindings.of[static_cast<int>(Action::FIRE)];
  for (const Key key : fire.keys)
    if (key != Key::NONE && controls.key_down[static_cast<int>(key)]) return true;
  if (fire.pad == NO_PAD_CONTROL) return false;
  for (const auto& pad : controls.pad_down)
    if (pad[fire.pad]) return true;
  return false;
}

bool valid_slot(int slot) { return slot >= 0 && slot < MAX_PADS; }

}  // namespace

void on_keyboard_key(const KeyEvent& event) {
  const bool enter = event.key == Key::ENTER || event.key == Key::KP_ENTER;
  // Returns before the press is noted, so the matching release finds no change in control_key and
  // is dropped.
  if (event.down && (event.key == Key::F11 || (enter && event.alt))) {
    toggle_full_screen();
    return;
  }
  control_key(event.key, event.down);
}

void control_key(Key key, bool down) {
  const int k = static_cast<int>(key);
  // Repeats of the same state are dropped here, so key repeat adds no moves and the noted changes
  // of a key alternate between down and up.
  if (key == Key::NONE || k >= KEY_COUNT || controls.key_down_noted[k] == down) return;
  controls.key_down_noted[k] = down;
  controls.noted.push_back({Noted::KEY, 0, k, down});
}

void control_pad(int slot, PadControl control, bool down) {
  if (!valid_slot(slot) || control < 0 || control >= PAD_CONTROL_COUNT) return;
  if (controls.pad_down_noted[slot][control] == down) return;
  controls.pad_down_noted[slot][control] = down;
  controls.noted.push_back({Noted::PAD, slot, control, down});
}

void release_every_control() {
  // Going through control_key and control_pad queues a release only for what is down, and puts
  // these ahead of the focus loss, so held actions end before BACK is given.
  for (int k = 0; k < KEY_COUNT; ++k) control_key(static_cast<Key>(k), false);
  for (int slot = 0; slot < MAX_PADS; ++slot)
    for (int control = 0; control < PAD_CONTROL_COUNT; ++control) control_pad(slot, static_cast<PadControl>(control), false);
  controls.noted.push_back({Noted::FOCUS_LOST, 0, 0, false});
}

int take_control_moves(int taken, void (*take)(const Move& move)) {
  Giver giver{taken, take};
  // Indexing and copying keep the loop valid if a move's handler notes further changes; those are
  // taken in this same pass.
  for (std::size_t i = 0; i < controls.noted.size(); ++i) {
    const Noted noted = controls.noted[i];
    switch (noted.kind) {
      case Noted::KEY:
        take_key(static_cast<Key>(noted.code), noted.down, giver);
        break;
      case Noted::PAD:
        take_pad(noted.slot, static_cast<PadControl>(noted.code), noted.down, giver);
        break;
      case Noted::FOCUS_LOST:
        if (input_context() == INPUT_FLIGHT) giver.give({Action::BACK, true});
        break;
    }
  }
  controls.noted.clear();
  // Adds at most one FIRE per call, and none if a press has already fired, so hold-to-fire never
  // doubles a shot within the call.
  if (vya::flight.assists.hold_to_fire && input_context() == INPUT_FLIGHT && !giver.fired && fire_held())
    giver.give({Action::FIRE, true});
  return giver.taken - taken;
}

// Drops queued changes as well as held state; a control still physically down then counts as up,
// and its later release is ignored.
void reset_controls() { controls = {}; }
