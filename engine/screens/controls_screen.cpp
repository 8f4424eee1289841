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

constexpr ScreenRect HEADING_RECT{0.18, 0.89, 0.82, 0.943};
constexpr ScreenRect PANEL_RECT{0.06, 0.08, 0.94, 0.88};

constexpr float LABEL_X = 0.10f;
constexpr float COLUMN_X[CONTROLS_COLUMN_COUNT] = {0.36f, 0.50f, 0.66f};
constexpr float COLUMN_END_X = 0.90f;
constexpr float HEADER_Y = 0.835f;
constexpr float FIRST_ROW_Y = 0.80f;
constexpr float ROW_STEP = 0.034f;
// Between the bindings, the options and the reset.
constexpr float GROUP_GAP = 0.014f;
constexpr float NOTICE_Y = 0.205f;
constexpr float HELP_Y[] = {0.16f, 0.13f, 0.10f};
// The band behind the chosen row or cell, a little wider than its text.
constexpr double BAND_BELOW = 0.009, BAND_ABOVE = 0.026, BAND_MARGIN = 0.008;
constexpr Colour ROW_BAND{0.30f, 0.07f, 0.13f};
constexpr Colour CELL_BAND{0.62f, 0.16f, 0.27f};

constexpr int CELL_SIZE = 64;
constexpr int LINE_SIZE = 160;

// The pad's controls by their place, whatever the pad's own labels.
constexpr const char* PAD_LABELS[PAD_CONTROL_COUNT] = {
    "South",      "East",          "West",         "North",          "Back",       "Start",
    "Left bumper", "Right bumper", "Left trigger", "Right trigger", "D-pad up",   "D-pad down",
    "D-pad left", "D-pad right",   "Stick up",     "Stick down",    "Stick left", "Stick right",
};

// As the player's keyboard layout names it.
std::string key_text(Key key) { return key == Key::NONE ? "" : key_label(key); }

const char* pad_text(PadControl control) { return control == NO_PAD_CONTROL ? "" : PAD_LABELS[control]; }

const char* label_of(Action action) {
  for (const ControlsRow& row : controls_rows())
    if (row.kind == ControlsRowKind::BINDING && row.action == action) return row.label;
  return "";
}

// Each row's baseline: the rows of a kind together, a gap between kinds.
float row_y(int row) {
  float y = FIRST_ROW_Y;
  for (int r = 2; r <= row; ++r) {
    y -= ROW_STEP;
    if (controls_row(r).kind != controls_row(r - 1).kind) y -= GROUP_GAP;
  }
  return y;
}

void draw_cell(float x, float y, const std::string& text, float end_x) {
  char fitted[CELL_SIZE];
  fit_text(fitted, sizeof fitted, FONT_HELVETICA_12, text.c_str(), static_cast<int>((end_x - x) * 800) - 4);
  draw_text(x, y, FONT_HELVETICA_12, fitted);
}

std::string cell_text(const ControlsRow& row, int column) {
  const ActionBinding& binding = vya::bindings.of[static_cast<int>(row.action)];
  if (column == CONTROLS_PAD_COLUMN) return pad_text(binding.pad);
  return key_text(binding.keys[column]);
}

void draw_row(int index, const ControlsRow& row) {
  const bool chosen = index == run.controls_row;
  const float y = row_y(index);
  set_colour(chosen ? WHITE : MENU_GREY);
  draw_text(LABEL_X, y, FONT_HELVETICA_12, row.label);
  switch (row.kind) {
    case ControlsRowKind::BINDING:
      for (int column = 0; column < CONTROLS_COLUMN_COUNT; ++column) {
        const float end = column + 1 < CONTROLS_COLUMN_COUNT ? COLUMN_X[column + 1] : COLUMN_END_X;
        const bool waiting = chosen && run.binding_wait && column == run.controls_column;
        set_colour(waiting ? WARM_TINT : chosen ? WHITE : MENU_GREY);
        draw_cell(COLUMN_X[column], y, waiting ? "press..." : cell_text(row, column), end);
      }
      break;
    case ControlsRowKind::OPTION:
      draw_cell(COLUMN_X[0], y, row.value(), COLUMN_END_X);
      break;
    case ControlsRowKind::DEFAULTS:
      break;
  }
}

void band(double left, double right, float y, Colour colour) {
  set_colour(colour);
  draw_quad({left - BAND_MARGIN, y - BAND_BELOW, right, y + BAND_ABOVE});
}

// Behind the chosen row, and brighter behind its chosen cell.
void draw_cursor() {
  const int row = run.controls_row;
  const float y = row_y(row);
  const ControlsRow& chosen = controls_row(row);
  if (chosen.kind == ControlsRowKind::BINDING) {
    const int column = run.controls_column;
    const float end = column + 1 < CONTROLS_COLUMN_COUNT ? COLUMN_X[column + 1] : COLUMN_END_X;
    band(COLUMN_X[column], end - BAND_MARGIN, y, CELL_BAND);
  } else if (chosen.kind == ControlsRowKind::OPTION) {
    band(COLUMN_X[0], COLUMN_X[1] - BAND_MARGIN, y, CELL_BAND);
  } else {
    band(LABEL_X, COLUMN_X[0] - BAND_MARGIN, y, CELL_BAND);
  }
  band(LABEL_X, COLUMN_END_X, y, ROW_BAND);
}

std::string control_text(const BindingNotice& notice) {
  return notice.key != Key::NONE ? key_text(notice.key) : pad_text(notice.pad);
}

std::string notice_text() {
  const BindingNotice& notice = run.binding_notice;
  const std::string row = controls_row(run.controls_row).label;
  switch (notice.kind) {
    case BindingNotice::WAITING_FOR_KEY:
      return "Press the key for " + row + ". Esc cancels, Backspace clears.";
    case BindingNotice::WAITING_FOR_BUTTON:
      return "Press the pad button for " + row + ". Back or start cancels, Backspace clears.";
    case BindingNotice::MOVED:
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

constexpr const char* HELP_LINES[] = {
    "Arrows or d-pad: choose    Enter or south: bind or change    Esc or east: back",
    "Esc, Enter, Backspace, Y, N and F11 keep their own meaning; Esc and the pad's back and start",
    "always open the quit question. Assisted flights do not enter the highscores.",
};

}  // namespace

// The text first, then the cursor's bands, then the panel: the first drawn stays in front.
void draw_controls_screen() {
  const std::span<const ControlsRow> rows = controls_rows();
  set_colour(WARM_TINT);
  draw_text(LABEL_X, HEADER_Y, FONT_HELVETICA_10, "ACTION");
  draw_text(COLUMN_X[0], HEADER_Y, FONT_HELVETICA_10, "KEYS");
  draw_text(COLUMN_X[CONTROLS_PAD_COLUMN], HEADER_Y, FONT_HELVETICA_10, "PAD");
  for (int index = 1; index <= static_cast<int>(rows.size()); ++index) draw_row(index, rows[index - 1]);
  set_colour(WHITE);
  char line[LINE_SIZE];
  fit_text(line, sizeof line, FONT_HELVETICA_12, notice_text().c_str(), static_cast<int>((COLUMN_END_X - LABEL_X) * 800));
  draw_text(LABEL_X, NOTICE_Y, FONT_HELVETICA_12, line);
  set_colour(MENU_GREY);
  for (std::size_t i = 0; i < std::size(HELP_LINES); ++i) draw_text(LABEL_X, HELP_Y[i], FONT_HELVETICA_10, HELP_LINES[i]);
  texturing_off();
  draw_cursor();
  texturing_on();
  set_colour(WHITE);
  draw_picture(TEX_CONTROLS_HEADING, HEADING_RECT);
  draw_picture(TEX_CONTROLS_PANEL, PANEL_RECT);
  texturing_off();
  set_colour(WHITE);
  draw_profile_and_version();
}
