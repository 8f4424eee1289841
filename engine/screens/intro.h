#pragma once
// The logo intro's fade: everything is drawn at one grey level that rises to full brightness,
// turns, and runs on past black into a short pause before the main menu opens.

constexpr int INTRO_SOUND_SLOT = 0;  // the intro sound is always the run's first effect

// One frame's step of the fade; returns 1 once the intro is over (the caller then ends it).
int advance_intro_fade();

// Hands over to the main menu: the intro sound released, the menu song to start.
void end_intro();
// The frame's step of the fade, and the intro's end once it is over.
void fade_intro();
