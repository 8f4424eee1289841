#include <gtest/gtest.h>

#include <string>

#include "screens/screen_draw.h"
#include "state/run.h"

using vya::run;

namespace {

// The line starts at pixel column 8 and the version text at 696; a name is cut 4 pixels before
// it. In Times 10 "active profile: " is 60 pixels wide, "Z" 6 and "…" 10: 102 Z's and the
// ellipsis fill 622 of the 624 pixels left.
TEST(ProfileLine, HoldsAnOrdinaryNameAndCutsOneThatWouldRunIntoTheVersionText) {
  run.profile_name = "Zo\u00eb";
  format_profile_line();
  EXPECT_STREQ(profile_line, "active profile: Zo\u00eb");

  const std::string huge(10000, 'Z');
  run.profile_name = huge.c_str();
  format_profile_line();
  EXPECT_EQ(std::string(profile_line), "active profile: " + std::string(102, 'Z') + "\u2026");
  run.profile_name = "";
}

}  // namespace
