#include "shell/pad_input.h"

#include "platform/input_wait.h"
#include "platform/pads.h"
#include "shell/frame_loop.h"
#include "shell/held_keys.h"
#include "shell/keys.h"
#include "shell/screen_table.h"
#include "state/run.h"
#include "state/world.h"

using vya::flight;
using vya::run;

namespace {

// While a pad is open the idle wait ends at least this often and the pads are read, so a press
// reaches the game within this time between frames whatever the wait sleeps on.
constexpr int OPEN_PAD_WAIT_US = 3000;
constexpr int NO_PAD_WAIT_US = FRAME_INTERVAL_MS * 1000;

// What a control means depends on where the player is.
enum PadContext { IN_INTRO, IN_MENU, IN_FLIGHT, SHIP_LOST, IN_QUIT_PROMPT, PAD_CONTEXT_COUNT };

constexpr Key NONE = Key::NONE, ENTER = Key::ENTER, ESC = Key::ESC, SPACE = Key::SPACE;
constexpr Key KEY_G = Key::G, KEY_F = Key::F, KEY_M = Key::M, KEY_Y = Key::Y, KEY_N = Key::N;
constexpr Key F5 = Key::F5, F6 = Key::F6, F7 = Key::F7, F8 = Key::F8;
constexpr Key UP = Key::UP, DOWN = Key::DOWN, LEFT = Key::LEFT, RIGHT = Key::RIGHT;

// The one mapping of pad to keys, by the controls' positions (platform/pads.h). In the intro any
// confirm or back button skips it. South, the fire button, does nothing in the quit prompt or once
// the ship is lost, so a player still firing can neither quit by accident nor restart at once past
// the game-over banner; there start restarts.
constexpr Key PAD_KEYS[PAD_CONTROL_COUNT][PAD_CONTEXT_COUNT] = {
    //                  intro  menus  flight  ship lost  quit prompt
    /* south        */ {ESC, ENTER, SPACE, NONE, NONE},
    /* east         */ {ESC, ESC, KEY_M, KEY_M, KEY_N},
    /* west         */ {NONE, NONE, KEY_G, KEY_G, NONE},
    /* north        */ {NONE, NONE, KEY_F, KEY_F, KEY_Y},
    /* back         */ {ESC, ESC, ESC, ESC, KEY_N},
    /* start        */ {ESC, ENTER, ESC, ENTER, KEY_N},
    /* left bumper  */ {NONE, NONE, F5, F5, NONE},
    /* right bumper */ {NONE, NONE, F6, F6, NONE},
    /* left trigger */ {NONE, NONE, F7, F7, NONE},
    /* right trigger*/ {NONE, NONE, F8, F8, NONE},
    /* d-pad up     */ {UP, UP, UP, UP, UP},
    /* d-pad down   */ {DOWN, DOWN, DOWN, DOWN, DOWN},
    /* d-pad left   */ {LEFT, LEFT, LEFT, LEFT, LEFT},
    /* d-pad right  */ {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT},
    /* stick up     */ {UP, UP, UP, UP, UP},
    /* stick down   */ {DOWN, DOWN, DOWN, DOWN, DOWN},
    /* stick left   */ {LEFT, LEFT, LEFT, LEFT, LEFT},
    /* stick right  */ {RIGHT, RIGHT, RIGHT, RIGHT, RIGHT},
};

// Without the keyboard focus the pads are not read; what they do meanwhile is taken in silently
// when the focus comes back, so it presses nothing.
bool window_focused = true;
// The key each held control of each pad pressed: its release is that key's, whatever the state is
// by then.
Key sent[MAX_PADS][PAD_CONTROL_COUNT];
// The idle wait's hook: it pumps the pads after every wait and keeps each wait within the limit.
const PolledInput pad_source{pump_pads, pad_wait_us};

PadContext context() {
  switch (input_context()) {
    case INPUT_INTRO: return IN_INTRO;
    case INPUT_QUIT_PROMPT: return IN_QUIT_PROMPT;
    case INPUT_FLIGHT: return flight.game_over == 1 ? SHIP_LOST : IN_FLIGHT;
    case INPUT_MENU: break;
  }
  return IN_MENU;
}

// Whether any control of any pad holds the key down.
bool key_held(Key key) {
  for (const auto& pad : sent) {
    for (const Key held : pad) {
      if (held == key) return true;
    }
  }
  return false;
}

void let_go(int slot, int control) {
  const Key key = sent[slot][control];
  sent[slot][control] = NONE;
  if (key != NONE && !key_held(key)) release_key(key, FROM_PADS);
}

// A key stays down while any control holds it (the d-pad and the stick both steer): it goes down
// with the first and up with the last, as one keyboard key would.
void on_pad_control(int slot, PadControl control, bool down) {
  if (!window_focused) return;
  if (down) {
    const Key key = PAD_KEYS[control][context()];
    if (key == NONE) return;
    sent[slot][control] = key;
    press_key(key, FROM_PADS);
  } else {
    let_go(slot, control);
  }
}

}  // namespace

void start_pads() {
  if (open_pads(on_pad_control)) polled_input.use(&pad_source);
}

void pump_pads() {
  if (window_focused) read_pads();
}

// Losing the focus lets go of every key the pads hold; each control keeps its place, and what
// changed while the window was away is read, without keys, before the focus counts again.
void set_pads_focused(bool focused) {
  if (focused == window_focused) return;
  if (focused) {
    read_pads();
  } else {
    for (int slot = 0; slot < MAX_PADS; ++slot) {
      for (int control = 0; control < PAD_CONTROL_COUNT; ++control) let_go(slot, control);
    }
  }
  window_focused = focused;
}

int pad_wait_us() { return window_focused && any_pad_open() ? OPEN_PAD_WAIT_US : NO_PAD_WAIT_US; }

void stop_pads() {
  close_pads();
  if (polled_input.in_use(pad_source)) polled_input.use(nullptr);
  window_focused = true;
}
