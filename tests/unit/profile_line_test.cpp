#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "screens/screen_draw.h"
#include "state/run.h"

using vya::run;

namespace {

TEST(ProfileLine, HoldsAnOrdinaryNameAndCutsAnyLongerOneToFit) {
  run.profile_name = "Ace";
  format_profile_line();
  EXPECT_STREQ(profile_line, "active profile: Ace");

  const std::string huge(10000, 'Z');
  run.profile_name = huge.c_str();
  format_profile_line();
  EXPECT_EQ(std::strlen(profile_line), static_cast<size_t>(PROFILE_LINE_SIZE - 1));
  EXPECT_EQ(std::string(profile_line).rfind("active profile: ZZZ", 0), 0u);
  run.profile_name = "";
}

}  // namespace
