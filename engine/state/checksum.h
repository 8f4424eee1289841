#pragma once
// A short checksum of the flight's state: a replay holds it every second of the flight, so a
// playback that goes otherwise than the flight went is caught within a second of where it parted.

#include <cstdint>

// Over what the rules decide and what decides them: the screen, the selected ship, score, guns,
// steering and the flight's counters; the fighter (place, hull, shields, energy); every rock and
// shot; the raider; the NAV's clock and progress; and the random generator, which every random
// event moves. The menus' cursors and what is only drawn (the stars, the particles, whose random
// draws the generator counts) are left out.
std::uint32_t flight_checksum();
