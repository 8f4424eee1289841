// The controls screen's moves: its cursor over rows and columns, options stepped, every default
// reset; and what it takes while it waits for a key or a pad control: a binding, a move from
// another action, a refusal, a cancel, a clear.
#include "shell/controls_menu.h"

#include <gtest/gtest.h>

#include "media/audio.h"
#include "persist/assists.h"
#include "persist/motion_option.h"
#include "shell/keys.h"
#include "shell/presentation.h"
#include "state/bindings.h"
#include "state/run.h"
#include "temp_dir.h"

using vya::run;

namespace {

// The rows the cases name, counted from 1 as the cursor counts them.
constexpr int FIRE_ROW = 5, MUSIC_VOLUME_ROW = 12, HOLD_TO_FIRE_ROW = 14, GAME_SPEED_ROW = 15, SMOOTH_MOTION_ROW = 16,
              DEFAULTS_ROW = 17;
// Columns 0 and 1 hold an action's two keys; this one holds its single pad control.
constexpr int PAD_COLUMN = 2;

// Bindings, assists and motion are globals that outlive a test, so the fixture puts them all back
// before each one.
class ControlsMenu : public ::testing::Test {
 protected:
  // The choices are reset before the screen is entered. The motion is set twice because the chosen
  // value and the one in effect are kept apart. One test also calls this between its cases.
  void SetUp() override {
    run = {};
    reset_audio_state();
    vya::bindings = default_bindings();
    vya::chosen_assists = {};
    vya::chosen_motion = Motion::SMOOTH;
    set_motion(Motion::SMOOTH);
    enter_controls_screen();
  }
  // The motion in effect would otherwise stay smooth for whatever test runs next in the same
  // process.
  void TearDown() override { set_motion(Motion::CLASSIC); }
  // Sets the cursor directly, without a range check, so a case can start on a row without walking
  // there.
  static void at(int row, int column) {
    run.controls_row = row;
    run.controls_column = column;
  }
  // Goes through the menu's moves only; a key or control meant for a waiting binding is handed
  // over by take_key_for_binding or take_pad_for_binding instead.
  static void press(Action action) { take_move({action, true}); }
  // A reference into the live bindings, so it shows a change made after the call as well.
  static const ActionBinding& fire() { return vya::bindings.of[static_cast<int>(Action::FIRE)]; }
};

// Up from row 1 wraps to row 17 and keeps column 1, although that row has no columns to cross.
// Right from column 2 comes round to 0, while on the defaults row sideways moves change nothing.
TEST_F(ControlsMenu, TheCursorGoesRoundTheRowsAndAcrossABindingRowsColumns) {
  const struct {
    int row, column;
    Action action;
    int to_row, to_column;
  } cases[] = {
      {1, 0, Action::DOWN, 2, 0},           {1, 1, Action::UP, DEFAULTS_ROW, 1},
      {DEFAULTS_ROW, 0, Action::DOWN, 1, 0}, {FIRE_ROW, 0, Action::RIGHT, FIRE_ROW, 1},
      {FIRE_ROW, 2, Action::RIGHT, FIRE_ROW, 0}, {FIRE_ROW, 0, Action::LEFT, FIRE_ROW, 2},
      {DEFAULTS_ROW, 0, Action::RIGHT, DEFAULTS_ROW, 0},
  };
  for (const auto& c : cases) {
    at(c.row, c.column);
    press(c.action);
    EXPECT_EQ(run.controls_row, c.to_row) << c.row << " " << action_name(c.action);
    EXPECT_EQ(run.controls_column, c.to_column) << c.row << " " << action_name(c.action);
    // Moving the cursor must not start a wait for a binding.
    EXPECT_EQ(run.binding_wait, 0);
  }
}

TEST_F(ControlsMenu, AChoiceStepsAnOptionAndSidewaysStepsItEitherWay) {
  at(HOLD_TO_FIRE_ROW, 0);
  press(Action::CONFIRM);
  EXPECT_EQ(vya::chosen_assists.hold_to_fire, 1);
  press(Action::LEFT);
  EXPECT_EQ(vya::chosen_assists.hold_to_fire, 0);
  at(GAME_SPEED_ROW, 0);
  const struct {
    Action action;
    int speed;
  } steps[] = {{Action::RIGHT, 75}, {Action::CONFIRM, 50}, {Action::RIGHT, 100}, {Action::LEFT, 50}, {Action::LEFT, 75}};
  // The steps are chained, each starting from the speed the last one left. Right and confirm go
  // 100, 75, 50 and round to 100; left goes the other way, so from 100 it gives 50.
  for (const auto& step : steps) {
    press(step.action);
    EXPECT_EQ(vya::chosen_assists.game_speed, step.speed) << action_name(step.action);
  }
  // The motion chosen is the motion shown, from the next picture on.
  at(SMOOTH_MOTION_ROW, 0);
  const struct {
    Action action;
    Motion motion;
  } motions[] = {{Action::CONFIRM, Motion::CLASSIC}, {Action::LEFT, Motion::SMOOTH}, {Action::RIGHT, Motion::CLASSIC}};
  // With two values every press flips the motion, whichever action makes it.
  for (const auto& step : motions) {
    press(step.action);
    EXPECT_EQ(vya::chosen_motion, step.motion) << action_name(step.action);
    // Checks the motion in effect too, since storing the choice alone would not change the
    // picture.
    EXPECT_EQ(smooth_motion_on(), step.motion == Motion::SMOOTH) << action_name(step.action);
  }
}

// One key, one pad control, both assists and the motion are moved off their defaults first, so a
// reset that missed any of them would show. A single confirm is enough; no second press is asked
// for.
TEST_F(ControlsMenu, ResetPutsBackEveryBindingAssistAndTheMotion) {
  bind_key(vya::bindings, Action::FIRE, 0, Key::X);
  bind_pad(vya::bindings, Action::BACK, PAD_SOUTH);
  vya::chosen_assists = {1, GAME_SPEED_HALF};
  at(SMOOTH_MOTION_ROW, 0);
  // Turned to classic through the menu, so that the motion in effect changes along with the
  // choice.
  press(Action::CONFIRM);
  at(DEFAULTS_ROW, 0);
  press(Action::CONFIRM);
  EXPECT_EQ(vya::bindings, default_bindings());
  EXPECT_EQ(vya::chosen_assists, Assists{});
  EXPECT_EQ(vya::chosen_motion, Motion::SMOOTH);
  EXPECT_TRUE(smooth_motion_on());
  EXPECT_EQ(run.binding_notice.kind, BindingNotice::DEFAULTS);
}

// Waiting on the fire row: each key or control pressed, and what the screen then holds and says.
TEST_F(ControlsMenu, WhileItWaitsTheNextKeyOrPadControlIsBoundRefusedOrCancels) {
  const struct {
    const char* what;
    int column;
    Key key;
    PadControl pad;
    ActionBinding fire;
    BindingNotice::Kind told;
    // For a moved key or button, the action that held it before: G names SWITCH_GUNS. Compared
    // only when a notice is expected.
    Action named;
    bool still_waiting;
  } cases[] = {
      {"a free key", 0, Key::X, NO_PAD_CONTROL, {{Key::X, Key::NONE}, PAD_SOUTH}, BindingNotice::NONE, Action::FIRE, false},
      {"a second key", 1, Key::LEFT_CTRL, NO_PAD_CONTROL, {{Key::SPACE, Key::LEFT_CTRL}, PAD_SOUTH},
       BindingNotice::NONE, Action::FIRE, false},
      {"another action's key", 0, Key::G, NO_PAD_CONTROL, {{Key::G, Key::NONE}, PAD_SOUTH}, BindingNotice::MOVED,
       Action::SWITCH_GUNS, false},
      {"a key of its own", 0, Key::ENTER, NO_PAD_CONTROL, {{Key::SPACE, Key::NONE}, PAD_SOUTH},
       BindingNotice::RESERVED, Action::FIRE, false},
      {"Esc", 0, Key::ESC, NO_PAD_CONTROL, {{Key::SPACE, Key::NONE}, PAD_SOUTH}, BindingNotice::NONE, Action::FIRE,
       false},
      {"Backspace", 0, Key::BACKSPACE, NO_PAD_CONTROL, {{Key::NONE, Key::NONE}, PAD_SOUTH}, BindingNotice::NONE,
       Action::FIRE, false},
      {"a pad control for a key", 0, Key::NONE, PAD_WEST, {{Key::SPACE, Key::NONE}, PAD_SOUTH},
       BindingNotice::WAITING_FOR_KEY, Action::FIRE, true},
      {"another action's button", PAD_COLUMN, Key::NONE, PAD_WEST, {{Key::SPACE, Key::NONE}, PAD_WEST},
       BindingNotice::MOVED, Action::SWITCH_GUNS, false},
      {"a key for a button", PAD_COLUMN, Key::X, NO_PAD_CONTROL, {{Key::SPACE, Key::NONE}, PAD_SOUTH},
       BindingNotice::WAITING_FOR_BUTTON, Action::FIRE, true},
      {"the stick", PAD_COLUMN, Key::NONE, PAD_STICK_UP, {{Key::SPACE, Key::NONE}, PAD_SOUTH},
       BindingNotice::RESERVED, Action::FIRE, false},
      {"start", PAD_COLUMN, Key::NONE, PAD_START, {{Key::SPACE, Key::NONE}, PAD_SOUTH}, BindingNotice::NONE,
       Action::FIRE, false},
      {"Backspace on the button", PAD_COLUMN, Key::BACKSPACE, NO_PAD_CONTROL,
       {{Key::SPACE, Key::NONE}, NO_PAD_CONTROL}, BindingNotice::NONE, Action::FIRE, false},
  };
  for (const auto& c : cases) {
    // Every case needs the default bindings again: without this, the X bound by the first case
    // would still be fire's first key when the second expects SPACE beside LEFT_CTRL.
    SetUp();
    at(FIRE_ROW, c.column);
    press(Action::CONFIRM);
    // Fatal, because feeding a key to a screen that is not waiting would make the checks below
    // meaningless.
    ASSERT_TRUE(waiting_for_binding()) << c.what;
    // Each case presses one thing only; Key::NONE marks those that use the pad.
    if (c.key != Key::NONE) {
      take_key_for_binding(c.key);
    } else {
      take_pad_for_binding(c.pad);
    }
    EXPECT_EQ(fire(), c.fire) << c.what;
    EXPECT_EQ(run.binding_notice.kind, c.told) << c.what;
    if (c.told != BindingNotice::NONE) {
      EXPECT_EQ(run.binding_notice.action, c.named) << c.what;
    }
    EXPECT_EQ(waiting_for_binding(), c.still_waiting) << c.what;
  }
}

// While it waits, moves do nothing: the keys that would make them are the binding's.
TEST_F(ControlsMenu, WhileItWaitsMovesDoNothing) {
  at(MUSIC_VOLUME_ROW, 0);
  press(Action::CONFIRM);
  // Acted on, down would leave the row and back would leave the screen, which the checks on row
  // and state would catch.
  for (const Action action : {Action::DOWN, Action::BACK, Action::CONFIRM}) press(action);
  EXPECT_EQ(run.controls_row, MUSIC_VOLUME_ROW);
  EXPECT_EQ(run.game_state, STATE_CONTROLS);
  EXPECT_TRUE(waiting_for_binding());
}

TEST_F(ControlsMenu, LeavingWritesTheOptionsAndReturnsToTheSettings) {
  TempDir dir;
  // The options are written to the working directory, so the test moves into a temporary one
  // first. Declared after dir, this is destroyed before it.
  ScopedChdir in(dir.path());
  bind_key(vya::bindings, Action::FIRE, 0, Key::X);
  vya::chosen_assists.game_speed = GAME_SPEED_HALF;
  vya::chosen_motion = Motion::CLASSIC;
  press(Action::BACK);
  EXPECT_EQ(run.game_state, STATE_SETTINGS);
  const std::string text = dir.read("options.cfg");
  // The newlines on both ends make the search match a whole line, so a longer value or a second
  // key after x would fail.
  EXPECT_NE(text.find("\nfire=x\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ngame_speed=50\n"), std::string::npos) << text;
  // Also requires motion to come directly under its section heading.
  EXPECT_NE(text.find("\n[display]\nmotion=classic\n"), std::string::npos) << text;
}

}  // namespace
