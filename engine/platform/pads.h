#pragma once
// Gamepads: SDL's game controllers, read by the position of their controls whatever their labels
// (south is A on one make of pad and a cross on another). Each button, each trigger and each
// direction of the left stick is a control that goes down and up.

#include <optional>
#include <string_view>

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
};

// The control's name for files: "south", "left_shoulder", "stick_up" ...
const char* pad_control_name(PadControl control);
// The control of a name as pad_control_name gives it; none for any other text.
std::optional<PadControl> pad_control_of_name(std::string_view name);

// Pads read at once; one more plugged in is left alone.
constexpr int MAX_PADS = 4;

// Told as a control of the pad in a slot (0 to MAX_PADS - 1) goes down or up. A pad pulled out
// lets go of every control it held before its slot is free again.
using PadControlHandler = void (*)(int slot, PadControl control, bool down);

// Opens the game-controller subsystem; pads plugged in now or later are opened as they appear
// (one that cannot be is told once on standard error). False without the subsystem.
bool open_pads(PadControlHandler handler);
// Tells the handler of every change since the last read that the one wait for input has not
// told it already (the wait tells it of every change as it comes).
void read_pads();
bool any_pad_open();
// Closes every pad (each control it holds goes up first) and the subsystem.
void close_pads();
