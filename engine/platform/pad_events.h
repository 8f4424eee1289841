#pragma once
// For the one wait for input only: it hands the pads their events as they come.

#include <SDL2/SDL.h>

// Takes a pad's event (a pad plugged in or out, a control moved); false for any other event, which
// is left to the caller.
bool take_pad_event(const SDL_Event& event);
