#pragma once
// SDL, started and stopped in this one place for the window, the sound device and the pads, each
// asking for the subsystem it uses. SDL is told to leave the stop signals to the game and to name
// a pad's buttons by their position, whatever their labels.

#include <cstdint>

// SDL_INIT_VIDEO, SDL_INIT_AUDIO or SDL_INIT_GAMECONTROLLER; false (SDL_GetError says why) when
// it cannot start.
bool start_sdl(uint32_t subsystem);
void stop_sdl(uint32_t subsystem);
