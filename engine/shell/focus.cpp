#include "shell/focus.h"

#include "shell/held_keys.h"
#include "shell/keys.h"
#include "shell/pad_input.h"
#include "shell/screen_table.h"

void on_focus_change(bool focused) {
  set_pads_focused(focused);
  if (focused) return;
  release_held_keys();
  if (input_context() == INPUT_FLIGHT) on_key_down(Key::ESC);
}
