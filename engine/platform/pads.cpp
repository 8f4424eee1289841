/*
 * Turns SDL game-controller events into changes of PadControl and tells one handler of each.
 * Events reach take_pad_event from read_pads or from the wait for input; it finds the pad's slot,
 * maps the button or axis to a control and ends in set_control, which drops whatever changes
 * nothing. Until open_pads has succeeded, take_pad_event and read_pads do nothing.
 */
#include "platform/pads.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "messages.h"
#include "platform/pad_events.h"
#include "platform/sdl.h"

namespace {

// A stick direction or a trigger is pressed beyond AXIS_PRESS and released back inside
// AXIS_RELEASE (of 32767): the margin keeps a stick resting near the edge from chattering.
constexpr int AXIS_PRESS = 16000;
constexpr int AXIS_RELEASE = 12000;
// One past the last control, so it must be checked for before anything indexes Pad::down.
constexpr int NO_CONTROL = PAD_CONTROL_COUNT;

// A slot whose controller and id mean something only while active is true; down is the state last
// told to the handler.
struct Pad {
  bool active;
  SDL_GameController* controller;
  SDL_JoystickID id;
  bool down[PAD_CONTROL_COUNT];
};

bool subsystem_open = false;
bool open_failure_reported = false;
PadControlHandler handler = nullptr;
Pad pads[MAX_PADS];

// Every control's name, in the order of the enum.
constexpr const char* CONTROL_NAMES[PAD_CONTROL_COUNT] = {
    "south",        "east",          "west",       "north",        "back",       "start",
    "left_shoulder", "right_shoulder", "left_trigger", "right_trigger", "dpad_up",    "dpad_down",
    "dpad_left",    "dpad_right",    "stick_up",   "stick_down",   "stick_left", "stick_right",
};

// A, B, X and Y stand for positions here because start_sdl turns SDL's label hint off. Buttons
// without a case, such as the stick clicks, give NO_CONTROL and are dropped by take_pad_event.
int control_of_button(int button) {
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
    default: return NO_CONTROL;
  }
}

// The slot number is the pad's distance from the start of pads, so pad must be an element of that
// array, not a copy.
void set_control(Pad& pad, int control, bool down) {
  if (pad.down[control] == down) return;
  pad.down[control] = down;
  handler(static_cast<int>(&pad - pads), static_cast<PadControl>(control), down);
}

// Both bounds count as held: a released control stays up at 13000 and goes down at 16000, then
// holds at 12000 and goes up at 11999.
bool axis_held(bool was_down, int amount) { return amount >= (was_down ? AXIS_RELEASE : AXIS_PRESS); }

// The direction being left goes up before the one being entered goes down.
void move_stick_axis(Pad& pad, int negative, int positive, int value) {
  // Negated as an int, so the lowest axis value, -32768, becomes 32768 without overflow.
  const bool negative_down = axis_held(pad.down[negative], -value);
  const bool positive_down = axis_held(pad.down[positive], value);
  // A jump from -20000 to 20000 releases negative first, then presses positive, so the handler
  // never sees both held.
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
      // SDL's vertical axis grows downwards, so negative values are up.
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

// A closed slot keeps its old id, hence the test of active as well.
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
  // A pad announced again while open must not take a second slot.
  if (find_pad(SDL_JoystickGetDeviceInstanceID(device_index)) != nullptr) return;
  Pad* slot = free_slot();
  if (slot == nullptr) return;
  SDL_GameController* controller = SDL_GameControllerOpen(device_index);
  if (controller == nullptr) {
    if (!open_failure_reported)
      std::fprintf(stderr, "%s: a gamepad could not be opened: %s\n", program_name(), printable(SDL_GetError()).c_str());
    open_failure_reported = true;
    return;
  }
  *slot = Pad{};
  slot->active = true;
  slot->controller = controller;
  // The device index serves only for opening; later events name the pad by this instance id.
  slot->id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
}

// Whatever the pad held is released before it goes, so a pulled pad leaves nothing held.
void close_pad(Pad& pad) {
  // Done while the slot is still active, so the handler hears the releases before another pad can
  // take the slot.
  for (int control = 0; control < PAD_CONTROL_COUNT; ++control) set_control(pad, control, false);
  SDL_GameControllerClose(pad.controller);
  pad.active = false;
}

}  // namespace

const char* pad_control_name(PadControl control) {
  return control >= 0 && control < PAD_CONTROL_COUNT ? CONTROL_NAMES[control] : "";
}

std::optional<PadControl> pad_control_of_name(std::string_view name) {
  for (int control = 0; control < PAD_CONTROL_COUNT; ++control) {
    if (name == CONTROL_NAMES[control]) return static_cast<PadControl>(control);
  }
  return std::nullopt;
}

bool take_pad_event(const SDL_Event& event) {
  if (!subsystem_open) return false;
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // For this event which is a device index; in the others it is an instance id.
      open_pad(event.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (Pad* pad = find_pad(event.cdevice.which)) close_pad(*pad);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      Pad* pad = find_pad(event.cbutton.which);
      const int control = control_of_button(event.cbutton.button);
      if (pad != nullptr && control != NO_CONTROL) set_control(*pad, control, event.cbutton.state == SDL_PRESSED);
      break;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (Pad* pad = find_pad(event.caxis.which)) move_axis(*pad, event.caxis.axis, event.caxis.value);
      break;
    // Taken without effect, so the caller does not get it back.
    case SDL_CONTROLLERDEVICEREMAPPED:
      break;
    default:
      return false;
  }
  return true;
}

bool open_pads(PadControlHandler on_control) {
  handler = on_control;
  // A second call replaces the handler but does not start the subsystem again, so the single stop
  // in close_pads balances it.
  if (!subsystem_open) subsystem_open = start_sdl(SDL_INIT_GAMECONTROLLER);
  return subsystem_open;
}

// Only the pads' events: the window's stay queued for the one wait.
void read_pads() {
  if (!subsystem_open) return;
  // SDL_PeepEvents does not gather new input itself, so the queue is filled first.
  SDL_PumpEvents();
  SDL_Event event;
  // The range spans the event types take_pad_event handles, so other events stay queued.
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERDEVICEREMAPPED) > 0) {
    take_pad_event(event);
  }
}

bool any_pad_open() {
  for (const Pad& pad : pads) {
    if (pad.active) return true;
  }
  return false;
}

void close_pads() {
  for (Pad& pad : pads) {
    if (pad.active) close_pad(pad);
  }
  // Stopped only after the controllers are closed, since they belong to the subsystem.
  if (subsystem_open) stop_sdl(SDL_INIT_GAMECONTROLLER);
  subsystem_open = false;
  open_failure_reported = false;
}
