#include "shell/pad_input.h"

#include "platform/input_wait.h"
#include "platform/pads.h"
#include "shell/controls.h"
#include "shell/frame_loop.h"

namespace {

// While a pad is open the idle wait ends at least this often and the pads are read, so a press
// reaches the game within this time between frames whatever the wait sleeps on.
constexpr int OPEN_PAD_WAIT_US = 3000;
constexpr int NO_PAD_WAIT_US = FRAME_INTERVAL_MS * 1000;

// Without the keyboard focus the pads are not read; what they do meanwhile is taken in silently
// when the focus comes back, so it presses nothing.
bool window_focused = true;
// The idle wait's hook: it pumps the pads after every wait and keeps each wait within the limit.
const PolledInput pad_source{pump_pads, pad_wait_us};

// What a pad does meanwhile is not told: the game's controls are let go as the focus goes.
void on_pad_control(int slot, PadControl control, bool down) {
  if (window_focused) control_pad(slot, control, down);
}

}  // namespace

void start_pads() {
  if (open_pads(on_pad_control)) polled_input.use(&pad_source);
}

void pump_pads() {
  if (window_focused) read_pads();
}

// What changed while the window was away is read, unheard, before the focus counts again.
void set_pads_focused(bool focused) {
  if (focused == window_focused) return;
  if (focused) read_pads();
  window_focused = focused;
}

int pad_wait_us() { return window_focused && any_pad_open() ? OPEN_PAD_WAIT_US : NO_PAD_WAIT_US; }

void stop_pads() {
  close_pads();
  if (polled_input.in_use(pad_source)) polled_input.use(nullptr);
  window_focused = true;
}
