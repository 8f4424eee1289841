#include "shell/player_options.h"

#include "persist/motion_option.h"
#include "persist/options.h"

namespace {
// Copies of sections whose values are set before any code runs.
const OptionSection SECTIONS[] = {DISPLAY_OPTIONS};
}  // namespace

void load_player_options() { load_options_file(OPTIONS_FILE, SECTIONS); }
