/*
 * Tells the pads of a focus change, then on loss releases controls.
 */
#include "shell/focus.h"

#include "shell/controls.h"
#include "shell/pad_input.h"

void on_focus_change(bool focused) {
  set_pads_focused(focused);
  if (!focused) release_every_control();
}
