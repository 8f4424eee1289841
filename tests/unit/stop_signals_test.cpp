// The stop signals on the real handlers, each case in a process of its own: the first stop asks
// for a clean end (the process goes on to it), a second one, of any of the three kinds, ends the
// process at once by the signal's own action.
#include "shell/stop_signals.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

namespace {

TEST(StopSignals, TheFirstAsksForACleanEndAndASecondEndsAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (int first : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE("first signal " + std::to_string(first));
    EXPECT_EXIT(
        {
          catch_stop_signals();
          raise(first);
          std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    for (int second : {SIGINT, SIGTERM, SIGHUP}) {
      SCOPED_TRACE("second signal " + std::to_string(second));
      EXPECT_EXIT(
          {
            catch_stop_signals();
            raise(first);
            raise(second);
            std::_Exit(0);
          },
          testing::KilledBySignal(second), "");
    }
  }
}

}  // namespace
