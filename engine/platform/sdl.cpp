#include "platform/sdl.h"

#include <SDL2/SDL.h>

bool start_sdl(uint32_t subsystem) {
  // The game handles its stop signals itself; SDL's handlers would turn them into events nobody
  // reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The pads' table goes by position, so SDL must not swap south and east on pads labelled the
  // other way.
  SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
  return SDL_InitSubSystem(subsystem) == 0;
}

void stop_sdl(uint32_t subsystem) { SDL_QuitSubSystem(subsystem); }
