/*
 * Keeps the chosen motion in one shared value and gives the options file the functions that reset,
 * read and write it.
 */
#include "persist/motion_option.h"

#include <string>

namespace vya {
Motion chosen_motion = Motion::SMOOTH;
}  // namespace vya

namespace {

constexpr std::string_view MOTION_KEY = "motion";
constexpr std::string_view SMOOTH = "smooth";
constexpr std::string_view CLASSIC = "classic";

void reset_display() { vya::chosen_motion = Motion::SMOOTH; }

bool take_display(std::string_view key, std::string_view value) {
  // An unknown key or value is refused before anything is stored, so the earlier choice stays.
  if (key != MOTION_KEY || (value != SMOOTH && value != CLASSIC)) return false;
  vya::chosen_motion = value == SMOOTH ? Motion::SMOOTH : Motion::CLASSIC;
  return true;
}

void write_display(std::string& text) {
  text += std::string(MOTION_KEY) + "=" + std::string(vya::chosen_motion == Motion::SMOOTH ? SMOOTH : CLASSIC) + "\n";
}

}  // namespace

const OptionSection DISPLAY_OPTIONS{"display", reset_display, take_display, write_display};
