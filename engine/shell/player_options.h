#pragma once
// The player's options.cfg, beside settings.cfg: read as the game or a playback in its window
// starts.

void load_player_options();
