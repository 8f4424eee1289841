#pragma once
// The player's controls in flight: each action a player may bind (the steering, the guns, the sound
// switches, the quit question) with up to two keys and one pad control. A key or control serves one
// action at a time: bound to another, it moves there. The menus keep their fixed keys whatever the
// bindings, and a few keys and pad controls keep their own meaning everywhere and cannot be bound,
// so no binding can lock a player out. Kept in options.cfg's [controls].

#include <optional>

#include "persist/command.h"
#include "persist/options.h"
#include "platform/keys.h"
#include "platform/pads.h"

constexpr int KEYS_PER_ACTION = 2;
// No pad control.
constexpr PadControl NO_PAD_CONTROL = PAD_CONTROL_COUNT;

// The actions a player binds, in the order the controls screen lists them; BACK is the quit
// question, which Esc and the pad's back and start open as well.
constexpr Action BOUND_ACTIONS[] = {
    Action::LEFT,    Action::RIGHT,     Action::UP,       Action::DOWN,   Action::FIRE,
    Action::SWITCH_GUNS, Action::FULL_GUNS, Action::MISSILES, Action::SOUND,  Action::MUSIC,
    Action::SOUND_VOLUME, Action::MUSIC_VOLUME, Action::BACK,
};
constexpr int BOUND_ACTION_COUNT = sizeof BOUND_ACTIONS / sizeof BOUND_ACTIONS[0];

struct ActionBinding {
  Key keys[KEYS_PER_ACTION] = {Key::NONE, Key::NONE};
  PadControl pad = NO_PAD_CONTROL;
  bool operator==(const ActionBinding&) const = default;
};

struct Bindings {
  ActionBinding of[ACTION_COUNT];  // by action; only the bound actions have any
  bool operator==(const Bindings&) const = default;
};

namespace vya {
extern Bindings bindings;
}  // namespace vya

// The game's own keys and pad buttons: the arrows, space, G, F, M, F5..F8; the d-pad, south,
// west, north, east, the shoulders and the triggers.
Bindings default_bindings();

bool is_bound_action(Action action);
// Esc (back in the menus, the quit question, and what cancels a binding), Backspace (what clears
// one), Enter and the keypad's Enter (choose, restart), Y and N (the quit question's answers) and
// F11 (full screen).
bool is_reserved_key(Key key);
// Back and start (the pause and its answers, and what cancels a binding on a pad) and the left
// stick, which always steers in flight and moves the pointer in the menus.
bool is_reserved_pad_control(PadControl control);

std::optional<Action> action_of_key(const Bindings& bindings, Key key);
std::optional<Action> action_of_pad(const Bindings& bindings, PadControl control);

// What binding a key or a pad control did.
struct Rebinding {
  bool bound = false;                // false: reserved (or not an action a player binds)
  std::optional<Action> taken_from;  // the action it served before, if another
};
// The key as the action's key in slot 0 or 1, taken from whichever action had it.
Rebinding bind_key(Bindings& bindings, Action action, int slot, Key key);
Rebinding bind_pad(Bindings& bindings, Action action, PadControl control);
void clear_key(Bindings& bindings, Action action, int slot);
void clear_pad(Bindings& bindings, Action action);

// options.cfg's [controls]: "fire=space" (or "space,left_ctrl", "none,left_ctrl", "none") and
// "fire_pad=south" (or "none"), by the actions' and keys' file names. A line naming a reserved key,
// an unknown name or the same key twice is not understood; a key a line gives to one action is
// taken from any other.
extern const OptionSection CONTROLS_OPTIONS;

// What the controls screen tells the player after a choice, with what it names.
struct BindingNotice {
  enum Kind {
    NONE,
    WAITING_FOR_KEY,     // the action's key is asked for
    WAITING_FOR_BUTTON,  // its pad control
    MOVED,               // the key or control was taken from another action
    RESERVED,            // it has a meaning of its own and was not bound
    DEFAULTS,            // every control and assist is back to its default
  };
  Kind kind = NONE;
  Action action = Action::FIRE;  // waited for, bound, or moved from
  Key key = Key::NONE;           // the key of the notice, else a pad control
  PadControl pad = NO_PAD_CONTROL;
  bool operator==(const BindingNotice&) const = default;
};
