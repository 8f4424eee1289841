#include "shell/pad_input.h"

#include <GL/freeglut_std.h>
#include <SDL2/SDL.h>

#include <cstdio>

#include "shell/frame_loop.h"
#include "shell/held_keys.h"
#include "shell/input_wait.h"
#include "shell/keys.h"
#include "shell/screen_table.h"
#include "state/run.h"
#include "state/world.h"

using vya::flight;
using vya::run;

namespace {

constexpr int MAX_PADS = 4;
// While a pad is open the idle wait wakes this often to read it, so a press reaches the game
// within this time between frames.
constexpr int OPEN_PAD_WAIT_US = 3000;
constexpr int NO_PAD_WAIT_US = FRAME_INTERVAL_MS * 1000;
// A stick direction or a trigger is pressed beyond AXIS_PRESS and released back inside
// AXIS_RELEASE (of 32767): the margin keeps a stick resting near the edge from chattering.
constexpr int AXIS_PRESS = 16000;
constexpr int AXIS_RELEASE = 12000;

// The controls the game reads; each stick direction and each trigger counts as a button.
enum PadControl {
  PAD_SOUTH,
  PAD_EAST,
  PAD_WEST,
  PAD_NORTH,
  PAD_BACK,
  PAD_START,
  PAD_LEFT_SHOULDER,
  PAD_RIGHT_SHOULDER,
  PAD_LEFT_TRIGGER,
  PAD_RIGHT_TRIGGER,
  PAD_DPAD_UP,
  PAD_DPAD_DOWN,
  PAD_DPAD_LEFT,
  PAD_DPAD_RIGHT,
  PAD_STICK_UP,
  PAD_STICK_DOWN,
  PAD_STICK_LEFT,
  PAD_STICK_RIGHT,
  PAD_CONTROL_COUNT,
  PAD_NO_CONTROL = PAD_CONTROL_COUNT,
};

// What a control means depends on where the player is.
enum PadContext { IN_INTRO, IN_MENU, IN_FLIGHT, SHIP_LOST, IN_QUIT_PROMPT, PAD_CONTEXT_COUNT };

// A keyboard event: a character key (on_key) or a special key (pressed and released). Code 0: none.
struct PadKey {
  bool special;
  int code;
  bool operator==(const PadKey&) const = default;
};
constexpr PadKey NONE{false, 0};
constexpr PadKey ENTER{false, KEY_ENTER};
constexpr PadKey ESC{false, KEY_ESC};
constexpr PadKey SPACE{false, KEY_SPACE};
constexpr PadKey KEY_G{false, 'g'};
constexpr PadKey KEY_F{false, 'f'};
constexpr PadKey KEY_M{false, 'm'};
constexpr PadKey KEY_Y{false, 'y'};
constexpr PadKey KEY_N{false, 'n'};
constexpr PadKey F5{true, GLUT_KEY_F5};
constexpr PadKey F6{true, GLUT_KEY_F6};
constexpr PadKey F7{true, GLUT_KEY_F7};
constexpr PadKey F8{true, GLUT_KEY_F8};
constexpr PadKey UP{true, GLUT_KEY_UP};
constexpr PadKey DOWN{true, GLUT_KEY_DOWN};
constexpr PadKey LEFT{true, GLUT_KEY_LEFT};
constexpr PadKey RIGHT{true, GLUT_KEY_RIGHT};

// The one mapping of pad to keys. Positions, not labels: south is A on one make of pad and a
// cross on another. In the intro any confirm or back button skips it. South, the fire button,
// does nothing in the quit prompt or once the ship is lost, so a player still firing can neither
// quit by accident nor restart at once past the game-over banner; there start restarts.
constexpr PadKey PAD_KEYS[PAD_CONTROL_COUNT][PAD_CONTEXT_COUNT] = {
    //                  intro  menus  flight  ship lost  quit prompt
    /* south        */ {ESC, ENTER, SPACE, NONE, NONE},
    /* east         */ {ESC, ESC, KEY_M, KEY_M, KEY_N},
    /* west         */ {NONE, NONE, KEY_G, KEY_G, NONE},
    /* north        */ {NONE, NONE, KEY_F, KEY_F, KEY_Y},
    /* back         */ {ESC, ESC, ESC, ESC, KEY_N},
    /* start        */ {ESC, ENTER, ESC, ENTER, KEY_N},
    /* left bumper  */ {NONE, NONE, F5, F5, NONE},
    /* right bumper */ {NONE, NONE, F6, F6, NONE},
    /* left trigger */ {NONE, NONE, F7, F7, NONE},
    /* right trigger*/ {NONE, NONE, F8, F8, NONE},
    /* d-pad up     */ {UP, UP, UP, UP, UP},
    /* d-pad down   */ {DOWN, DOWN, DOWN, DOWN, DOWN},
    /* d-pad left   */ {LEFT, LEFT, LEFT, LEFT, LEFT},
    /* d-pad right  */ {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT},
    /* stick up     */ {UP, UP, UP, UP, UP},
    /* stick down   */ {DOWN, DOWN, DOWN, DOWN, DOWN},
    /* stick left   */ {LEFT, LEFT, LEFT, LEFT, LEFT},
    /* stick right  */ {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT},
};

struct Pad {
  bool active;
  SDL_GameController* controller;
  SDL_JoystickID id;
  bool down[PAD_CONTROL_COUNT];
  // The key each held control pressed: its release is that key's, whatever the state is by then.
  PadKey sent[PAD_CONTROL_COUNT];
};

bool subsystem_open = false;
bool open_failure_reported = false;
// Without the keyboard focus the pads are not read; what they do meanwhile is taken in silently
// when the focus comes back, so it presses nothing.
bool window_focused = true;
Pad pads[MAX_PADS];
// The idle wait's hook: it pumps the pads after every wait and keeps each wait within the limit.
PolledInput pad_source{pump_pads, NO_PAD_WAIT_US};

PadContext context() {
  switch (input_context()) {
    case INPUT_INTRO: return IN_INTRO;
    case INPUT_QUIT_PROMPT: return IN_QUIT_PROMPT;
    case INPUT_FLIGHT: return flight.game_over == 1 ? SHIP_LOST : IN_FLIGHT;
    case INPUT_MENU: break;
  }
  return IN_MENU;
}

PadControl control_of_button(int button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return PAD_SOUTH;
    case SDL_CONTROLLER_BUTTON_B: return PAD_EAST;
    case SDL_CONTROLLER_BUTTON_X: return PAD_WEST;
    case SDL_CONTROLLER_BUTTON_Y: return PAD_NORTH;
    case SDL_CONTROLLER_BUTTON_BACK: return PAD_BACK;
    case SDL_CONTROLLER_BUTTON_START: return PAD_START;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PAD_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PAD_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PAD_DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PAD_DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PAD_DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PAD_DPAD_RIGHT;
    default: return PAD_NO_CONTROL;
  }
}

// Whether any control of any pad holds the key down.
bool key_held(const PadKey& key) {
  for (const Pad& pad : pads) {
    if (!pad.active) continue;
    for (const PadKey& sent : pad.sent) {
      if (sent == key) return true;
    }
  }
  return false;
}

void press_key(const PadKey& key) {
  if (key.special) {
    press_special_key(key.code, FROM_PADS);
  } else {
    on_key(static_cast<unsigned char>(key.code), 0, 0);
  }
}

void let_go(Pad& pad, int control) {
  const PadKey key = pad.sent[control];
  pad.sent[control] = NONE;
  if (key.special && !key_held(key)) release_special_key(key.code, FROM_PADS);
}

// A key stays down while any control holds it (the d-pad and the stick both steer): it goes down
// with the first and up with the last, as one keyboard key would.
void set_control(Pad& pad, int control, bool down) {
  if (pad.down[control] == down) return;
  pad.down[control] = down;
  if (!window_focused) return;
  if (down) {
    const PadKey key = PAD_KEYS[control][context()];
    if (key == NONE) return;
    const bool was_held = key_held(key);
    pad.sent[control] = key;
    if (!was_held) press_key(key);
  } else {
    let_go(pad, control);
  }
}

bool axis_held(bool was_down, int amount) { return amount >= (was_down ? AXIS_RELEASE : AXIS_PRESS); }

// The direction being left goes up before the one being entered goes down.
void move_stick_axis(Pad& pad, int negative, int positive, int value) {
  const bool negative_down = axis_held(pad.down[negative], -value);
  const bool positive_down = axis_held(pad.down[positive], value);
  if (value >= 0) {
    set_control(pad, negative, negative_down);
    set_control(pad, positive, positive_down);
  } else {
    set_control(pad, positive, positive_down);
    set_control(pad, negative, negative_down);
  }
}

void move_axis(Pad& pad, int axis, int value) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      move_stick_axis(pad, PAD_STICK_LEFT, PAD_STICK_RIGHT, value);
      break;
    case SDL_CONTROLLER_AXIS_LEFTY:
      move_stick_axis(pad, PAD_STICK_UP, PAD_STICK_DOWN, value);
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      set_control(pad, PAD_LEFT_TRIGGER, axis_held(pad.down[PAD_LEFT_TRIGGER], value));
      break;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      set_control(pad, PAD_RIGHT_TRIGGER, axis_held(pad.down[PAD_RIGHT_TRIGGER], value));
      break;
  }
}

Pad* find_pad(SDL_JoystickID id) {
  for (Pad& pad : pads) {
    if (pad.active && pad.id == id) return &pad;
  }
  return nullptr;
}

Pad* free_slot() {
  for (Pad& pad : pads) {
    if (!pad.active) return &pad;
  }
  return nullptr;
}

// A pad that cannot be opened is told once per run; the game goes on without it.
void open_pad(int device_index) {
  if (find_pad(SDL_JoystickGetDeviceInstanceID(device_index)) != nullptr) return;
  Pad* slot = free_slot();
  if (slot == nullptr) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) {
    if (!open_failure_reported) std::fprintf(stderr, "engine: a gamepad could not be opened: %s\n", SDL_GetError());
    open_failure_reported = true;
    return;
  }
  *slot = Pad{};
  slot->active = true;
  slot->controller = controller;
  slot->id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

// Whatever the pad held is released before it goes, so a pulled pad leaves no ship steering.
void close_pad(Pad& pad) {
  for (int control = 0; control < PAD_CONTROL_COUNT; ++control) set_control(pad, control, false);
  SDL_GameControllerClose(pad.controller);
  pad.active = false;
}

void handle_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      open_pad(event.cdevice.which);
      pad_source.max_wait_us = pad_wait_us();
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (Pad* pad = find_pad(event.cdevice.which)) close_pad(*pad);
      pad_source.max_wait_us = pad_wait_us();
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = find_pad(event.cbutton.which);
      const PadControl control = control_of_button(event.cbutton.button);
      if (pad != nullptr && control != PAD_NO_CONTROL) {
        set_control(*pad, control, event.cbutton.state == SDL_PRESSED);
      }
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = find_pad(event.caxis.which)) move_axis(*pad, event.caxis.axis, event.caxis.value);
      break;
  }
}

// Events of other kinds (the sound device's, the joystick layer's) are read and dropped.
void read_pad_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) handle_event(event);
}

}  // namespace

// The table is by position, so SDL must not swap south and east on pads labelled the other way;
// a terminal's Ctrl-C and a kill still end the game as they always did.
void start_pads() {
  if (subsystem_open) return;
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  subsystem_open = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (subsystem_open) set_polled_input(&pad_source);
}

void pump_pads() {
  if (subsystem_open && window_focused) read_pad_events();
}

// Losing the focus lets go of every key the pads hold; each control keeps its place, and what
// changed while the window was away is read, without keys, before the focus counts again.
void set_pads_focused(bool focused) {
  if (focused == window_focused) return;
  for (Pad& pad : pads) {
    for (int control = 0; control < PAD_CONTROL_COUNT; ++control) {
      if (pad.active && !focused) let_go(pad, control);
    }
  }
  if (focused && subsystem_open) read_pad_events();
  window_focused = focused;
  pad_source.max_wait_us = pad_wait_us();
}

int pad_wait_us() {
  if (!window_focused) return NO_PAD_WAIT_US;
  for (const Pad& pad : pads) {
    if (pad.active) return OPEN_PAD_WAIT_US;
  }
  return NO_PAD_WAIT_US;
}

void stop_pads() {
  for (Pad& pad : pads) {
    if (pad.active) close_pad(pad);
  }
  if (subsystem_open) {
    set_polled_input(nullptr);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  subsystem_open = false;
  pad_source.max_wait_us = NO_PAD_WAIT_US;
  open_failure_reported = false;
  window_focused = true;
}
