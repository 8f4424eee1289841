/*
 * Maps actions to keys and pad controls, and reads and writes that map as option lines. bind_key
 * and bind_pad refuse reserved input, take the key or control from its holder and only then store
 * it, which keeps each one on a single action. take_line parses a line and goes through the same
 * two functions on the shared vya::bindings, so loaded lines keep that rule as well.
 * CONTROLS_OPTIONS hands the reset, the parser and the writer to the options code.
 */
#include "state/bindings.h"

#include <string>
#include <string_view>

namespace vya {
Bindings bindings = default_bindings();
}  // namespace vya

namespace {

constexpr std::string_view NONE_NAME = "none";
constexpr std::string_view PAD_SUFFIX = "_pad";
constexpr char KEY_SEPARATOR = ',';

// The action's value is the index, so it must be below ACTION_COUNT; nothing is checked here.
ActionBinding& of(Bindings& bindings, Action action) { return bindings.of[static_cast<int>(action)]; }

// Every bound action lets go of the key.
void free_key(Bindings& bindings, Key key, std::optional<Action>& holder) {
  // key must not be Key::NONE, which would match every empty slot and report a holder. bind_key
  // refuses it before calling.
  for (const Action action : BOUND_ACTIONS) {
    for (Key& bound : of(bindings, action).keys) {
      if (bound != key) continue;
      bound = Key::NONE;
      holder = action;
    }
  }
}

// holder stays as it was when no action had the control.
void free_pad(Bindings& bindings, PadControl control, std::optional<Action>& holder) {
  for (const Action action : BOUND_ACTIONS) {
    PadControl& bound = of(bindings, action).pad;
    if (bound != control) continue;
    bound = NO_PAD_CONTROL;
    holder = action;
  }
}

// ---- options.cfg ----

std::optional<Action> bound_action_of_name(std::string_view name) {
  const auto action = action_of_name(name);
  if (!action || !is_bound_action(*action)) return std::nullopt;
  return action;
}

// "none", or a key a player may bind.
std::optional<Key> key_of_value(std::string_view name) {
  // Key::NONE counts as reserved, so "none" has to be accepted before that test.
  if (name == NONE_NAME) return Key::NONE;
  const auto key = key_of_name(name);
  if (!key || is_reserved_key(*key)) return std::nullopt;
  return key;
}

bool take_keys(Action action, std::string_view value) {
  const std::size_t comma = value.find(KEY_SEPARATOR);
  const auto first = key_of_value(value.substr(0, comma));
  const auto second = comma == std::string_view::npos ? std::optional<Key>(Key::NONE)
                                                       : key_of_value(value.substr(comma + 1));
  // Everything is checked before anything is cleared, so a refused line leaves the bindings as
  // they were. "g,g" fails here; "none,none" passes here and fails the next test.
  if (!first || !second || (*first == *second && *first != Key::NONE)) return false;
  if (comma != std::string_view::npos && *second == Key::NONE) return false;  // written "k" or "none"
  Bindings& bindings = vya::bindings;
  // Both slots are emptied first, or a line with one key would leave the old second key bound: "g"
  // over "space,left_ctrl" must end as G alone.
  clear_key(bindings, action, 0);
  clear_key(bindings, action, 1);
  if (*first != Key::NONE) bind_key(bindings, action, 0, *first);
  if (*second != Key::NONE) bind_key(bindings, action, 1, *second);
  return true;
}

bool take_pad(Action action, std::string_view value) {
  if (value == NONE_NAME) {
    clear_pad(vya::bindings, action);
    return true;
  }
  const auto control = pad_control_of_name(value);
  if (!control || is_reserved_pad_control(*control)) return false;
  bind_pad(vya::bindings, action, *control);
  return true;
}

bool take_line(std::string_view key, std::string_view value) {
  // "fire_pad" loses its suffix and is looked up as "fire"; the value is then read as a pad
  // control instead of keys.
  if (key.ends_with(PAD_SUFFIX)) {
    const auto action = bound_action_of_name(key.substr(0, key.size() - PAD_SUFFIX.size()));
    return action && take_pad(*action, value);
  }
  const auto action = bound_action_of_name(key);
  return action && take_keys(*action, value);
}

std::string key_value(Key key) { return key == Key::NONE ? std::string(NONE_NAME) : key_name(key); }

void write_lines(std::string& text) {
  for (const Action action : BOUND_ACTIONS) {
    const ActionBinding& binding = vya::bindings.of[static_cast<int>(action)];
    const std::string name = action_name(action);
    // The first slot is written even when empty, so a key in slot 1 alone comes out as
    // "none,left_ctrl" and returns to the same slot. An empty second slot is left out, because
    // take_keys refuses "g,none".
    text += name + "=" + key_value(binding.keys[0]);
    if (binding.keys[1] != Key::NONE) text += KEY_SEPARATOR + key_value(binding.keys[1]);
    text += "\n" + name + std::string(PAD_SUFFIX) + "=" +
            (binding.pad == NO_PAD_CONTROL ? std::string(NONE_NAME) : pad_control_name(binding.pad)) + "\n";
  }
}

}  // namespace

Bindings default_bindings() {
  struct Default {
    Action action;
    Key key;
    PadControl pad;
  };
  constexpr Default DEFAULTS[] = {
      {Action::LEFT, Key::LEFT, PAD_DPAD_LEFT},
      {Action::RIGHT, Key::RIGHT, PAD_DPAD_RIGHT},
      {Action::UP, Key::UP, PAD_DPAD_UP},
      {Action::DOWN, Key::DOWN, PAD_DPAD_DOWN},
      {Action::FIRE, Key::SPACE, PAD_SOUTH},
      {Action::SWITCH_GUNS, Key::G, PAD_WEST},
      {Action::FULL_GUNS, Key::F, PAD_NORTH},
      {Action::MISSILES, Key::M, PAD_EAST},
      {Action::SOUND, Key::F5, PAD_LEFT_SHOULDER},
      {Action::MUSIC, Key::F6, PAD_RIGHT_SHOULDER},
      {Action::SOUND_VOLUME, Key::F7, PAD_LEFT_TRIGGER},
      {Action::MUSIC_VOLUME, Key::F8, PAD_RIGHT_TRIGGER},
      {Action::BACK, Key::NONE, NO_PAD_CONTROL},
  };
  Bindings bindings;
  // Rows are stored directly, without taking a key from an earlier holder, so no two rows may
  // share a key or control. Slot 1 stays empty for every action.
  for (const Default& d : DEFAULTS) {
    ActionBinding& binding = of(bindings, d.action);
    binding.keys[0] = d.key;
    binding.pad = d.pad;
  }
  return bindings;
}

bool is_bound_action(Action action) {
  for (const Action bound : BOUND_ACTIONS)
    if (bound == action) return true;
  return false;
}

bool is_reserved_key(Key key) {
  switch (key) {
    // Listed so that bind_key cannot empty a slot; clear_key does that.
    case Key::NONE:
    case Key::ESC:
    case Key::ENTER:
    case Key::KP_ENTER:
    case Key::Y:
    case Key::N:
    case Key::F11:
    case Key::BACKSPACE:
      return true;
    default:
      return false;
  }
}

bool is_reserved_pad_control(PadControl control) {
  switch (control) {
    case PAD_BACK:
    case PAD_START:
    case PAD_STICK_UP:
    case PAD_STICK_DOWN:
    case PAD_STICK_LEFT:
    case PAD_STICK_RIGHT:
    case NO_PAD_CONTROL:
      return true;
    default:
      return false;
  }
}

std::optional<Action> action_of_key(const Bindings& bindings, Key key) {
  // Empty slots hold Key::NONE, so without this test the defaults would answer LEFT, whose second
  // slot is free.
  if (key == Key::NONE) return std::nullopt;
  for (const Action action : BOUND_ACTIONS)
    for (const Key bound : bindings.of[static_cast<int>(action)].keys)
      if (bound == key) return action;
  return std::nullopt;
}

std::optional<Action> action_of_pad(const Bindings& bindings, PadControl control) {
  // The same guard for pads: with the defaults, BACK has no control and would match.
  if (control == NO_PAD_CONTROL) return std::nullopt;
  for (const Action action : BOUND_ACTIONS)
    if (bindings.of[static_cast<int>(action)].pad == control) return action;
  return std::nullopt;
}

Rebinding bind_key(Bindings& bindings, Action action, int slot, Key key) {
  Rebinding done;
  // A refusal returns with bound false and changes nothing.
  if (is_reserved_key(key) || !is_bound_action(action) || slot < 0 || slot >= KEYS_PER_ACTION) return done;
  done.bound = true;
  // Freeing comes before storing, or it would wipe the slot just filled. Binding SPACE to MISSILES
  // in slot 0 of the defaults empties FIRE's slot, reports FIRE in taken_from and replaces M.
  free_key(bindings, key, done.taken_from);
  // A key moved between two slots of one action was not taken from another, so it is not reported.
  if (done.taken_from == action) done.taken_from.reset();
  of(bindings, action).keys[slot] = key;
  return done;
}

Rebinding bind_pad(Bindings& bindings, Action action, PadControl control) {
  Rebinding done;
  if (is_reserved_pad_control(control) || !is_bound_action(action)) return done;
  done.bound = true;
  free_pad(bindings, control, done.taken_from);
  if (done.taken_from == action) done.taken_from.reset();
  of(bindings, action).pad = control;
  return done;
}

void clear_key(Bindings& bindings, Action action, int slot) {
  // A slot outside 0 and 1 is ignored.
  if (slot >= 0 && slot < KEYS_PER_ACTION) of(bindings, action).keys[slot] = Key::NONE;
}

void clear_pad(Bindings& bindings, Action action) { of(bindings, action).pad = NO_PAD_CONTROL; }

// The reset replaces the whole set, second keys included.
const OptionSection CONTROLS_OPTIONS{"controls", [] { vya::bindings = default_bindings(); }, take_line, write_lines};
