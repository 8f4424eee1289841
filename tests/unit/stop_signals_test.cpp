// The stop signals on the real handlers, each case in a process of its own: the first stop asks
// for a clean end (the process goes on to it), more within a moment of it are the same stop told
// again (a closed terminal's two hang-ups), and one after that, of any of the three kinds, ends the
// process at once by the signal's own action.
#include "platform/stop_signals.h"

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/input_wait.h"

namespace {

// A wait that the stop does not end runs into this alarm, which ends the process otherwise.
constexpr unsigned DEADLINE_S = 20;
// A closed terminal's second hang-up comes this long after the first.
constexpr long TERMINAL_HANGUP_GAP_NS = 400 * 1000;
// Well past the moment in which a second stop is the same stop.
constexpr long PAST_THE_MOMENT_NS = 400L * 1000 * 1000;

void sleep_ns(long ns) {
  timespec gap{ns / 1000000000L, ns % 1000000000L};
  while (nanosleep(&gap, &gap) != 0) continue;
}

TEST(StopSignals, TheFirstAsksForACleanEndAndOneAfterAMomentEndsAtOnce) {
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
            sleep_ns(TERMINAL_HANGUP_GAP_NS);
            raise(second);
            raise(second);
            if (!take_stop_request() || take_stop_request()) std::_Exit(3);
            std::_Exit(0);
          },
          testing::ExitedWithCode(0), "")
          << "within a moment: the same stop, taken once";
      EXPECT_EXIT(
          {
            catch_stop_signals();
            raise(first);
            sleep_ns(PAST_THE_MOMENT_NS);
            raise(second);
            std::_Exit(0);
          },
          testing::KilledBySignal(second), "");
    }
  }
}

// The one wait ends at a stop signal, both between frames and with the window hidden (no frame
// due, no display here: nothing else would end it), and the stop is taken once.
TEST(StopSignals, EndTheOneWaitForInputAndAreTakenOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        alarm(DEADLINE_S);
        catch_stop_signals();
        if (take_stop_request()) std::_Exit(2);
        raise(SIGTERM);
        wait_while_hidden();
        wait_for_input(60 * 1000 * 1000);
        if (!take_stop_request() || take_stop_request()) std::_Exit(3);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
