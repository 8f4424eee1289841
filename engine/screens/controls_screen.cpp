/*
 * Draws the controls screen from the row table and the cursor, waiting state and notice held in
 * run. Each row gets its height from row_y and its texts from the current bindings or from the
 * option's own function, so nothing is kept between frames. Text, cursor bands and panel are added
 * front to back, and that order decides what stays visible. Rows are counted from 1 here, as the
 * cursor is, while columns are counted from 0.
 */
#include <cstdio>
#include <string>

#include "media/asset_names.h"
#include "media/text.h"
#include "screens/controls_rows.h"
#include "screens/screen_draw.h"
#include "screens/screens.h"
#include "state/bindings.h"
#include "state/run.h"

using vya::run;

namespace {

// Positions are fractions of the picture, with heights growing upwards, so lower rows have smaller
// values.
constexpr ScreenRect HEADING_RECT{0.18, 0.89, 0.82, 0.943};
constexpr ScreenRect PANEL_RECT{0.06, 0.08, 0.94, 0.88};

constexpr float LABEL_X = 0.10f;
constexpr float COLUMN_X[CONTROLS_COLUMN_COUNT] = {0.36f, 0.50f, 0.66f};
constexpr float COLUMN_END_X = 0.90f;
constexpr float HEADER_Y = 0.835f;
constexpr float FIRST_ROW_Y = 0.80f;
constexpr float ROW_STEP = 0.032f;
// Between the bindings, the options and the reset.
constexpr float GROUP_GAP = 0.014f;
// The 17 rows end at 0.80 - 16 * 0.032 - 2 * 0.014 = 0.260. One more row of an existing kind would
// stand at 0.228, still above the notice; a second at 0.196 would run into it.
constexpr float NOTICE_Y = 0.205f;
constexpr float HELP_Y[] = {0.16f, 0.13f, 0.10f};
// The band behind the chosen row or cell, a little wider than its text.
constexpr double BAND_BELOW = 0.008, BAND_ABOVE = 0.024, BAND_MARGIN = 0.008;
constexpr Colour ROW_BAND{0.30f, 0.07f, 0.13f};
constexpr Colour CELL_BAND{0.62f, 0.16f, 0.27f};

constexpr int CELL_SIZE = 64;
constexpr int LINE_SIZE = 160;

// The screen's own pictures and plain quads, and its lines: the headings, the notice and the help,
// then each row's label and cells.
enum ControlsPicture { HEADING, PANEL, ROW_BAND_QUAD, CELL_BAND_QUAD };
// ROW_LINES leaves three numbers for the help lines, so the row lines start at 7. A fourth help
// line needs a larger offset here, or its tag would be that of the first row's label.
enum ControlsLine { ACTION_HEADING, KEYS_HEADING, PAD_HEADING, NOTICE_LINE, HELP_LINE, ROW_LINES = HELP_LINE + 3 };
constexpr int LINES_PER_ROW = 1 + CONTROLS_COLUMN_COUNT;
// Part 0 is the label and parts 1 to 3 the cells. Row 1 takes 7 to 10 and row 2 starts at 11; rows
// with fewer cells leave their numbers unused, so tags never overlap.
DrawTag row_line(int row, int part) { return own_line(ROW_LINES + (row - 1) * LINES_PER_ROW + part); }

// The pad's controls by their place, whatever the pad's own labels.
constexpr const char* PAD_LABELS[PAD_CONTROL_COUNT] = {
    "South",      "East",          "West",         "North",          "Back",       "Start",
    "Left bumper", "Right bumper", "Left trigger", "Right trigger", "D-pad up",   "D-pad down",
    "D-pad left", "D-pad right",   "Stick up",     "Stick down",    "Stick left", "Stick right",
};

// As the player's keyboard layout names it.
std::string key_text(Key key) { return key == Key::NONE ? "" : key_label(key); }

// NO_PAD_CONTROL is no index into the labels, so it is turned into an empty cell first.
const char* pad_text(PadControl control) { return control == NO_PAD_CONTROL ? "" : PAD_LABELS[control]; }

// The kind is tested as well as the action, since option and reset rows carry FIRE as a filler. An
// action without a binding row gives an empty text.
const char* label_of(Action action) {
  for (const ControlsRow& row : controls_rows())
    if (row.kind == ControlsRowKind::BINDING && row.action == action) return row.label;
  return "";
}

// Each row's baseline: the rows of a kind together, a gap between kinds.
float row_y(int row) {
  // Walks down from the first row, so a new table row shifts those below it without other changes.
  // Row 13, the last binding, lands at 0.416; row 14, the first option, at 0.416 - 0.032 - 0.014 =
  // 0.370.
  float y = FIRST_ROW_Y;
  for (int r = 2; r <= row; ++r) {
    y -= ROW_STEP;
    if (controls_row(r).kind != controls_row(r - 1).kind) y -= GROUP_GAP;
  }
  return y;
}

void draw_cell(DrawList& list, DrawTag tag, float x, float y, Colour colour, const std::string& text, float end_x) {
  char fitted[CELL_SIZE];
  // The room up to end_x in pixels of the 800 wide picture, less 4 to keep neighbouring cells
  // apart: the first key column has 0.14 * 800 - 4, about 108.
  fit_text(fitted, sizeof fitted, FONT_HELVETICA_12, text.c_str(), static_cast<int>((end_x - x) * 800) - 4);
  add_text(list, tag, x, y, FONT_HELVETICA_12, colour, fitted);
}

// For binding rows only: columns 0 and 1 index the action's keys, and column 2 is the pad control.
std::string cell_text(const ControlsRow& row, int column) {
  const ActionBinding& binding = vya::bindings.of[static_cast<int>(row.action)];
  if (column == CONTROLS_PAD_COLUMN) return pad_text(binding.pad);
  return key_text(binding.keys[column]);
}

void draw_row(DrawList& list, int index, const ControlsRow& row) {
  const bool chosen = index == run.controls_row;
  const Colour tint = chosen ? WHITE : MENU_GREY;
  const float y = row_y(index);
  add_text(list, row_line(index, 0), LABEL_X, y, FONT_HELVETICA_12, tint, row.label);
  switch (row.kind) {
    case ControlsRowKind::BINDING:
      for (int column = 0; column < CONTROLS_COLUMN_COUNT; ++column) {
        const float end = column + 1 < CONTROLS_COLUMN_COUNT ? COLUMN_X[column + 1] : COLUMN_END_X;
        // Only the cell under the cursor shows the prompt, and only while a key or button is
        // awaited; the other cells keep their bindings.
        const bool waiting = chosen && run.binding_wait && column == run.controls_column;
        draw_cell(list, row_line(index, 1 + column), COLUMN_X[column], y, waiting ? WARM_TINT : tint,
                  waiting ? "press..." : cell_text(row, column), end);
      }
      break;
    case ControlsRowKind::OPTION:
      draw_cell(list, row_line(index, 1), COLUMN_X[0], y, tint, row.value(), COLUMN_END_X);
      break;
    case ControlsRowKind::DEFAULTS:
      break;
  }
}

void band(DrawList& list, ControlsPicture part, double left, double right, float y, Colour colour) {
  // The margin widens the left side only, so callers choose the right edge themselves. Cell bands
  // end a margin before the next column: the first runs from 0.352 to 0.492, just where the second
  // would begin.
  add_plain_quad(list, own_picture(part), colour, {left - BAND_MARGIN, y - BAND_BELOW, right, y + BAND_ABOVE});
}

// Behind the chosen row, and brighter behind its chosen cell.
void draw_cursor(DrawList& list) {
  const int row = run.controls_row;
  const float y = row_y(row);
  const ControlsRow& chosen = controls_row(row);
  if (chosen.kind == ControlsRowKind::BINDING) {
    const int column = run.controls_column;
    const float end = column + 1 < CONTROLS_COLUMN_COUNT ? COLUMN_X[column + 1] : COLUMN_END_X;
    band(list, CELL_BAND_QUAD, COLUMN_X[column], end - BAND_MARGIN, y, CELL_BAND);
  } else if (chosen.kind == ControlsRowKind::OPTION) {
    // The value's text may run on to COLUMN_END_X, but the band covers just the first column's
    // width.
    band(list, CELL_BAND_QUAD, COLUMN_X[0], COLUMN_X[1] - BAND_MARGIN, y, CELL_BAND);
  } else {
    band(list, CELL_BAND_QUAD, LABEL_X, COLUMN_X[0] - BAND_MARGIN, y, CELL_BAND);
  }
  // Added after the cell's band, because the first drawn stays in front; the other way round the
  // row's band would hide the cell's.
  band(list, ROW_BAND_QUAD, LABEL_X, COLUMN_END_X, y, ROW_BAND);
}

std::string control_text(const BindingNotice& notice) {
  // The key wins when it is set; otherwise the notice is about a pad control.
  return notice.key != Key::NONE ? key_text(notice.key) : pad_text(notice.pad);
}

std::string notice_text() {
  const BindingNotice& notice = run.binding_notice;
  // The name comes from the row under the cursor, not from the notice, so the waiting texts fit
  // only while the cursor stays on the row being bound.
  const std::string row = controls_row(run.controls_row).label;
  switch (notice.kind) {
    case BindingNotice::WAITING_FOR_KEY:
      return "Press the key for " + row + ". Esc cancels, Backspace clears.";
    case BindingNotice::WAITING_FOR_BUTTON:
      return "Press the pad button for " + row + ". Back or start cancels, Backspace clears.";
    case BindingNotice::MOVED:
      // The notice's action is the one that lost the control, while "here" is the cursor's row.
      return control_text(notice) + " moved here from " + label_of(notice.action) + ".";
    case BindingNotice::RESERVED:
      return control_text(notice) + " keeps its own meaning and cannot be bound.";
    case BindingNotice::DEFAULTS:
      return "Every control and assist is back to its default.";
    case BindingNotice::NONE:
      break;
  }
  return "";
}

// Each line takes its height from the same place in HELP_Y and one of the three tags kept after
// HELP_LINE, so all three must grow together.
constexpr const char* HELP_LINES[] = {
    "Arrows or d-pad: choose    Enter or south: bind or change    Esc or east: back",
    "Esc, Enter, Backspace, Y, N and F11 keep their own meaning; Esc and the pad's back and start",
    "always open the quit question. Assisted flights do not enter the highscores.",
};

}  // namespace

// The text first, then the cursor's bands, then the panel: the first drawn stays in front.
void draw_controls_screen(DrawList& list) {
  const std::span<const ControlsRow> rows = controls_rows();
  add_text(list, own_line(ACTION_HEADING), LABEL_X, HEADER_Y, FONT_HELVETICA_10, WARM_TINT, "ACTION");
  add_text(list, own_line(KEYS_HEADING), COLUMN_X[0], HEADER_Y, FONT_HELVETICA_10, WARM_TINT, "KEYS");
  add_text(list, own_line(PAD_HEADING), COLUMN_X[CONTROLS_PAD_COLUMN], HEADER_Y, FONT_HELVETICA_10, WARM_TINT, "PAD");
  for (int index = 1; index <= static_cast<int>(rows.size()); ++index) draw_row(list, index, rows[index - 1]);
  char line[LINE_SIZE];
  // Notices carry key names and row labels of varying length, so the line is fitted to the panel's
  // text width, 0.80 * 800 or about 640 pixels.
  fit_text(line, sizeof line, FONT_HELVETICA_12, notice_text().c_str(), static_cast<int>((COLUMN_END_X - LABEL_X) * 800));
  add_text(list, own_line(NOTICE_LINE), LABEL_X, NOTICE_Y, FONT_HELVETICA_12, WHITE, line);
  for (std::size_t i = 0; i < std::size(HELP_LINES); ++i) {
    add_text(list, own_line(HELP_LINE + static_cast<int>(i)), LABEL_X, HELP_Y[i], FONT_HELVETICA_10, MENU_GREY,
             HELP_LINES[i]);
  }
  // Has to follow the rows' text and come before the panel, or the bands would cover the one or
  // vanish behind the other.
  draw_cursor(list);
  add_picture(list, own_picture(HEADING), TEX_CONTROLS_HEADING, WHITE, HEADING_RECT);
  add_picture(list, own_picture(PANEL), TEX_CONTROLS_PANEL, WHITE, PANEL_RECT);
  draw_profile_and_version(list);
}
