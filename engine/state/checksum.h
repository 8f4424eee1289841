#pragma once
// Short checksums of the flight's state: a replay holds one every second of the flight and one at
// its end, so a playback that goes otherwise than the flight went is caught within a second of
// where it parted.

#include <cstdint>

#include "persist/command.h"

// Over what the rules decide and what decides them: the screen, the selected ship, score, guns,
// steering and the flight's counters; the fighter (place, hull, shields, energy); every rock and
// shot; the raider; the NAV's clock and progress; and the random generator, which every random
// event moves. The menus' cursors and what is only drawn (the stars, the particles, whose random
// draws the generator counts) are left out. The checks of replays of the second format; frozen, so
// those files play as they always did.
std::uint32_t flight_checksum();

// The commands a flight has taken, folded into one number as they are taken: each move's frame
// (the ticks run before it), action and direction. Kept by whoever follows the flight (the
// recorder, a playback) from the flight's first move.
class CommandTrail {
 public:
  void add(std::uint32_t frame, const Move& move);
  std::uint32_t value() const { return value_; }

 private:
  std::uint32_t value_ = 0;
};

// Over everything of the flight and the assists it is flown with: the screen, its entry and the
// quit question's way back, the selected ship; the flight (score, guns, steering, the message's
// timer, the HUD's slide, shots fired and hits, the assists); the stage's clock and title; every
// field of every rock and shot, and the raider's; the NAV's progress; the fighter whole; the values
// that carry over from NAV to NAV; and the random generator. Only the particles (whose random
// draws the generator counts) and the message's text (which tells the player's sound settings) are
// left out.
std::uint32_t whole_flight_checksum();

// A check of today's format: the flight's checksum, then the commands it took, so that a command
// changed, added, moved or left out changes the next check even where it changed nothing in the
// game (a fire with the guns short of energy).
std::uint32_t flight_check(std::uint32_t flight, const CommandTrail& commands);
