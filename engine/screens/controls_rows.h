#pragma once
// The controls screen as a table of rows, read by its drawing and by its moves (shell/controls_menu.h):
// a row binds an action's keys and pad control, or shows an option with its value, which a choice
// steps, or resets every default. One more option is one more row.

#include <span>

#include "persist/command.h"

enum class ControlsRowKind { BINDING, OPTION, DEFAULTS };

struct ControlsRow {
  ControlsRowKind kind;
  const char* label;
  Action action;                // BINDING: the action the row binds
  const char* (*value)();       // OPTION: its value as shown
  void (*step)(int direction);  // OPTION: to the next value (1) or the one before (-1)
};

// A binding row's columns: its first and second key, then its pad control.
constexpr int CONTROLS_KEY_COLUMNS = 2;
constexpr int CONTROLS_PAD_COLUMN = 2;
constexpr int CONTROLS_COLUMN_COUNT = 3;

// In the screen's order, from the top.
std::span<const ControlsRow> controls_rows();
// The row of a cursor counted from 1.
const ControlsRow& controls_row(int row);

// Every binding, assist and the motion as a new player has them.
void reset_every_default();
