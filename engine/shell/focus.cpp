#include "shell/focus.h"

#include "shell/held_keys.h"
#include "shell/keys.h"
#include "shell/pad_input.h"
#include "state/run.h"

using vya::run;

void on_focus_change(bool focused) {
  set_pads_focused(focused);
  if (focused) return;
  release_held_keys();
  if (in_flight(run.game_state)) on_key(KEY_ESC, 0, 0);
}
