#pragma once
// How the game's pictures move, the player's choice kept in options.cfg's [display]:
// "motion=smooth", the default (the window shown at the display's refresh, each picture blended
// between the last two ticks), or "motion=classic" (one picture per tick, as the game was always
// drawn). The game's ticks are the same either way.

#include "persist/options.h"

enum class Motion { SMOOTH, CLASSIC };

namespace vya {
// What the player chose (options.cfg).
extern Motion chosen_motion;
}  // namespace vya

extern const OptionSection DISPLAY_OPTIONS;
