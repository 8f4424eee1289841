// The auto-repeat filter's rule by X key code, and the hook for an input source that the wait
// must poll.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/input_wait.h"

// After the test framework, whose names X's macros (None) would replace.
#include <X11/X.h>

namespace {

constexpr unsigned KEY_A = 38, KEY_B = 56;

struct KeyEvent {
  int type;
  unsigned keycode;
  bool kept;
};

// Each sequence starts with a focus loss, which forgets what the one before left down. A focus
// event in a sequence is always kept.
void expect_sequence(const char* what, std::initializer_list<KeyEvent> events) {
  note_focus_change(FocusOut, NotifyNonlinear);
  int i = 0;
  for (const KeyEvent& e : events) {
    if (e.type == FocusOut || e.type == FocusIn) {
      note_focus_change(e.type, NotifyNonlinear);
    } else {
      EXPECT_EQ(keep_key_event(e.type, e.keycode), e.kept) << what << ", event " << i;
    }
    ++i;
  }
}

TEST(RepeatFilter, AHeldKeyGivesOnePressAndOneReleaseAndEveryNewPressCounts) {
  expect_sequence("held, then tapped again",
                  {{KeyPress, KEY_A, true},
                   {KeyPress, KEY_A, false},
                   {KeyPress, KEY_A, false},
                   {KeyRelease, KEY_A, true},
                   {KeyPress, KEY_A, true},
                   {KeyRelease, KEY_A, true}});
  expect_sequence("two keys held across each other",
                  {{KeyPress, KEY_A, true},
                   {KeyPress, KEY_B, true},
                   {KeyPress, KEY_B, false},
                   {KeyRelease, KEY_A, true},
                   {KeyPress, KEY_B, false},
                   {KeyPress, KEY_A, true},
                   {KeyRelease, KEY_B, true}});
  // The release went to another window; the next press here is a new one.
  expect_sequence("focus lost while held", {{KeyPress, KEY_A, true}, {FocusOut, 0, true}, {KeyPress, KEY_A, true}});
}

// A key held while the focus was away and still down when it returns is no new press: its
// auto-repeat is dropped, its release goes through (the game holds nothing for it).
TEST(RepeatFilter, AKeyStillHeldAsTheFocusReturnsIsNoNewPress) {
  note_focus_change(FocusOut, NotifyNonlinear);
  note_focus_change(FocusIn, NotifyNonlinear);
  char key_vector[32] = {};
  key_vector[KEY_A / 8] = static_cast<char>(1 << (KEY_A % 8));
  take_keys_down(key_vector);
  EXPECT_FALSE(keep_key_event(KeyPress, KEY_A));
  EXPECT_TRUE(keep_key_event(KeyPress, KEY_B));
  EXPECT_TRUE(keep_key_event(KeyRelease, KEY_A));
  EXPECT_TRUE(keep_key_event(KeyPress, KEY_A));
  // Focus moving inside the window is no loss.
  note_focus_change(FocusOut, NotifyInferior);
  EXPECT_FALSE(keep_key_event(KeyPress, KEY_A));
  note_focus_change(FocusOut, NotifyNonlinear);
  EXPECT_TRUE(keep_key_event(KeyPress, KEY_A));
}

int pumps = 0;
void count_pump() { ++pumps; }

TEST(PolledInput, EveryWaitEndsWithinTheSourcesLimitAndPumpsIt) {
  const PolledInput pad{count_pump, [] { return 1000; }};
  polled_input.use(&pad);
  pumps = 0;
  const auto start = std::chrono::steady_clock::now();
  wait_for_input(60 * 1000 * 1000);
  const auto waited = std::chrono::steady_clock::now() - start;
  polled_input.use(nullptr);
  EXPECT_LT(waited, std::chrono::seconds(30)) << "the source's limit, not the minute asked for";
  EXPECT_EQ(pumps, 1);
  wait_for_input(1000);
  EXPECT_EQ(pumps, 1) << "a removed source is not pumped";
}

}  // namespace
