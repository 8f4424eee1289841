#include "shell/player_options.h"

#include "persist/assists.h"
#include "persist/motion_option.h"
#include "persist/options.h"
#include "safe_file.h"
#include "state/bindings.h"

namespace {
// Copies of sections whose values are set before any code runs.
const OptionSection SECTIONS[] = {CONTROLS_OPTIONS, ASSISTS_OPTIONS, DISPLAY_OPTIONS};
}  // namespace

void load_player_options() { load_options_file(OPTIONS_FILE, SECTIONS); }

void save_player_options() { save_options_file(OPTIONS_FILE, SECTIONS); }

void sweep_unfinished_options_saves() { sweep_stale_temp_files(OPTIONS_FILE); }
