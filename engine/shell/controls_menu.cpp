/*
 * Runs the controls screen as a small state machine held in run: the cursor's row and column, the
 * wait flag and the notice to show. Moves reach take_controls_move while nothing is awaited.
 * Choosing a binding row sets the flag, and from then on moves are dropped and the next key or pad
 * control goes to the two take functions, which change vya::bindings and end the wait through
 * stop_waiting.
 */
#include "shell/controls_menu.h"

#include "media/asset_names.h"
#include "media/audio.h"
#include "persist/motion_option.h"
#include "screens/controls_rows.h"
#include "shell/player_options.h"
#include "shell/presentation.h"
#include "state/bindings.h"
#include "state/run.h"

using vya::run;

namespace {

int row_count() { return static_cast<int>(controls_rows().size()); }
const ControlsRow& current_row() { return controls_row(run.controls_row); }
bool pad_column() { return run.controls_column == CONTROLS_PAD_COLUMN; }

// Steps past either end come out at the other: in columns from 0, a step of -1 at 0 gives -1,
// below first, so last is returned.
int wrapped(int value, int step, int first, int last) {
  const int next = value + step;
  return next < first ? last : next > last ? first : next;
}

// Leaves the wait flag alone, so it serves both the prompts shown during a wait and the notice
// after a reset.
void tell(BindingNotice::Kind kind, Key key = Key::NONE, PadControl pad = NO_PAD_CONTROL) {
  run.binding_notice = {kind, current_row().action, key, pad};
}

void stop_waiting(const BindingNotice& notice) {
  run.binding_wait = 0;
  run.binding_notice = notice;
  play_sound(CONFIRM_SOUND);
}

void cancel_waiting() { stop_waiting({}); }

// A refused control ends the wait too, so the player must choose the row again to retry. A control
// taken from another action names that action, not the current row's.
void told_after(const Rebinding& done, Key key, PadControl pad) {
  if (!done.bound) return stop_waiting({BindingNotice::RESERVED, current_row().action, key, pad});
  if (done.taken_from) return stop_waiting({BindingNotice::MOVED, *done.taken_from, key, pad});
  stop_waiting({});
}

void choose() {
  const ControlsRow& row = current_row();
  switch (row.kind) {
    case ControlsRowKind::BINDING:
      run.binding_wait = 1;
      tell(pad_column() ? BindingNotice::WAITING_FOR_BUTTON : BindingNotice::WAITING_FOR_KEY);
      break;
    case ControlsRowKind::OPTION:
      row.step(1);
      break;
    case ControlsRowKind::DEFAULTS:
      reset_every_default();
      tell(BindingNotice::DEFAULTS);
      break;
  }
  play_sound(CONFIRM_SOUND);
}

// Across a binding row's columns, or through an option's values.
void sideways(int step) {
  const ControlsRow& row = current_row();
  if (row.kind == ControlsRowKind::BINDING) {
    run.controls_column = wrapped(run.controls_column, step, 0, CONTROLS_COLUMN_COUNT - 1);
    play_sound(CURSOR_SOUND);
  } else if (row.kind == ControlsRowKind::OPTION) {
    row.step(step);
    play_sound(CONFIRM_SOUND);
  }
}

// The motion chosen (or reset to the default) shows from the next picture on.
void show_chosen_motion() {
  // Compares first, so set_motion runs only when the choice differs from what is showing.
  if (smooth_motion_on() != (vya::chosen_motion == Motion::SMOOTH)) set_motion(vya::chosen_motion);
}

}  // namespace

void enter_controls_screen() {
  run.game_state = STATE_CONTROLS;
  run.screen_loaded = 0;
  run.binding_wait = 0;
  run.binding_notice = {};
}

void leave_controls_screen() {
  save_player_options();
  play_sound(CONFIRM_SOUND);
  run.game_state = STATE_SETTINGS;
  run.screen_loaded = 0;
  run.binding_notice = {};
}

void take_controls_move(const Move& move) {
  if (!move.down || run.binding_wait) return;
  // Cleared before the move acts, so a notice set by choose() survives it.
  run.binding_notice = {};
  switch (move.action) {
    case Action::UP:
    case Action::DOWN:
      // Rows count from 1, unlike the columns.
      run.controls_row = wrapped(run.controls_row, move.action == Action::UP ? -1 : 1, 1, row_count());
      play_sound(CURSOR_SOUND);
      break;
    case Action::LEFT:
    case Action::RIGHT:
      sideways(move.action == Action::LEFT ? -1 : 1);
      break;
    case Action::CONFIRM:
      choose();
      break;
    default:
      break;
  }
  show_chosen_motion();
}

bool waiting_for_binding() { return run.game_state == STATE_CONTROLS && run.binding_wait != 0; }

void take_key_for_binding(Key key) {
  const Action action = current_row().action;
  if (key == Key::ESC) return cancel_waiting();
  // Clears whichever kind the column holds, so Backspace works in the pad column too.
  if (key == Key::BACKSPACE) {
    if (pad_column()) {
      clear_pad(vya::bindings, action);
    } else {
      clear_key(vya::bindings, action, run.controls_column);
    }
    return cancel_waiting();
  }
  // The wait goes on after a control of the wrong kind.
  if (pad_column()) return;  // a pad control is asked for
  told_after(bind_key(vya::bindings, action, run.controls_column, key), key, NO_PAD_CONTROL);
}

void take_pad_for_binding(PadControl control) {
  if (control == PAD_BACK || control == PAD_START) return cancel_waiting();
  if (!pad_column()) return;  // a key is asked for
  told_after(bind_pad(vya::bindings, current_row().action, control), Key::NONE, control);
}
