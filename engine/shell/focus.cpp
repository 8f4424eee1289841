#include "shell/focus.h"

#include "shell/held_keys.h"
#include "shell/pad_input.h"
#include "shell/screen_table.h"
#include "shell/tick_command.h"

void on_focus_change(bool focused) {
  set_pads_focused(focused);
  if (focused) return;
  release_held_keys();
  if (input_context() == INPUT_FLIGHT) give_move({Action::BACK, true});
}
