#pragma once
// The one point before each tick where what the player did since the last tick becomes the tick's
// command: the keys and pads noted as they came (shell/controls.h) become moves, in their order, by
// what each means where the player is as it is taken, and the game takes each by the rules of the
// screen (shell/keys.h). A playback gives the recorded moves in their place.

// The command point. False when no tick is to run (a playback that has ended).
bool take_tick_command();
