// Gamepads through the real input unit: a virtual pad inside SDL (a real controller device, no
// hardware) is pressed and tilted, and the game's own key callbacks act on what it sends.
#include "shell/pad_input.h"

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "craft_fixture.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "platform/input_wait.h"
#include "shell/controls.h"
#include "shell/controls_menu.h"
#include "shell/focus.h"
#include "shell/tick_command.h"
#include "state/bindings.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"
#include "temp_dir.h"

using vya::flight;
using vya::highscores;
using vya::run;
using vya::settings;

namespace {

// What the pads and keys gave, taken as the next tick would take it.
void pump() {
  pump_pads();
  take_tick_command();
}

constexpr int FRAME_WAIT_US = 40000;
constexpr int OPEN_PAD_WAIT_US = 3000;
constexpr Sint16 FULL_NEGATIVE = -32768;
constexpr Sint16 FULL_POSITIVE = 32767;

// A pad of the standard layout, which SDL knows as a game controller with its buttons and axes
// in the controller's own order. Every change is followed by a pump of the input unit.
class VirtualPad {
 public:
  VirtualPad() {
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    joystick_ = SDL_JoystickOpen(index_);
    // A virtual trigger rests at the middle of its raw range, which the controller layer reads
    // as half pulled; a real one rests released.
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERLEFT, FULL_NEGATIVE);
    SDL_JoystickSetVirtualAxis(joystick_, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, FULL_NEGATIVE);
  }
  ~VirtualPad() { unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool attached() const { return joystick_ != nullptr; }
  // Pressed on the pad only: the game learns of it when it next reads the pads.
  void press_unread(SDL_GameControllerButton button) { SDL_JoystickSetVirtualButton(joystick_, button, 1); }
  void press(SDL_GameControllerButton button) { set(button, 1); }
  void release(SDL_GameControllerButton button) { set(button, 0); }
  void tap(SDL_GameControllerButton button) {
    press(button);
    release(button);
  }
  void tilt(SDL_GameControllerAxis axis, Sint16 value) {
    SDL_JoystickSetVirtualAxis(joystick_, axis, value);
    pump();
  }
  void unplug() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    joystick_ = nullptr;
    pump();
  }

 private:
  void set(SDL_GameControllerButton button, Uint8 value) {
    SDL_JoystickSetVirtualButton(joystick_, button, value);
    pump();
  }
  int index_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

class PadInputTest : public CraftTest {
 protected:
  void SetUp() override {
    CraftTest::SetUp();
    reset_controls();
    start_pads();
    pump();
    fly(SHIP_SARUNE);
  }
  void TearDown() override {
    stop_pads();
    CraftTest::TearDown();
  }
};

TEST_F(PadInputTest, MenuCursorMovesAndSouthEntersEastLeaves) {
  run.game_state = STATE_MAIN_MENU;
  VirtualPad pad;
  pump();
  ASSERT_TRUE(pad.attached());

  pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, FULL_POSITIVE);
  EXPECT_EQ(run.main_menu_item, 2);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, 20000);  // still past the dead zone: no second step
  EXPECT_EQ(run.main_menu_item, 2);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, 8000);  // inside the dead zone
  EXPECT_EQ(run.main_menu_item, 2);
  pad.tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(run.main_menu_item, 3);
  pad.tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(run.game_state, STATE_SETTINGS);
  pad.tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
  EXPECT_EQ(run.settings_item, 6);
  pad.tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
  pad.tap(SDL_CONTROLLER_BUTTON_B);  // Esc does nothing in the main menu
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
}

TEST_F(PadInputTest, SouthFiresOneVolleyPerPressAndTheStickSteersWhileHeld) {
  VirtualPad pad;
  pump();
  pad.press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 2);
  pump();
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 2);
  pad.release(SDL_CONTROLLER_BUTTON_A);
  pad.press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 4);

  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, FULL_NEGATIVE);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, FULL_NEGATIVE);
  pump();
  EXPECT_EQ(flight.steer_x, STEER_X_LEFT);
  EXPECT_EQ(flight.steer_y, STEER_Y_UP);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, FULL_POSITIVE);  // straight across: left up, then right down
  EXPECT_EQ(flight.steer_x, STEER_X_RIGHT);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 14000);  // back towards the middle, not yet inside the margin
  EXPECT_EQ(flight.steer_x, STEER_X_RIGHT);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTY, 0);
  EXPECT_EQ(flight.steer_x, STEER_NONE);
  EXPECT_EQ(flight.steer_y, STEER_NONE);
}

// Fire moved to north: north fires and south, now free, does nothing; in the quit question the fire
// button answers nothing, so a player still firing cannot quit, and south says yes.
TEST_F(PadInputTest, APadButtonReboundActsInItsNewPlaceOnly) {
  VirtualPad pad;
  pump();
  ASSERT_EQ(bind_pad(vya::bindings, Action::FIRE, PAD_NORTH).taken_from, Action::FULL_GUNS);
  pad.tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 0);
  pad.tap(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 2);
  EXPECT_EQ(flight.gun_mode, GUN_LASER) << "north no longer selects full guns";

  pad.tap(SDL_CONTROLLER_BUTTON_START);
  ASSERT_EQ(run.game_state, STATE_QUIT_PROMPT);
  pad.tap(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT);
  pad.tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
}

// The controls screen with a pad alone: the d-pad to the fire row's pad column, south to wait, a
// button to bind (taken from the action that had it), east to leave.
TEST_F(PadInputTest, APadAloneRebindsInTheControlsScreen) {
  TempDir dir;
  ScopedChdir in(dir.path());
  VirtualPad pad;
  pump();
  enter_controls_screen();
  for (int i = 0; i < 4; ++i) pad.tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  for (int i = 0; i < 2; ++i) pad.tap(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad.tap(SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(waiting_for_binding());
  pad.tap(SDL_CONTROLLER_BUTTON_X);
  EXPECT_FALSE(waiting_for_binding());
  EXPECT_EQ(action_of_pad(vya::bindings, PAD_WEST), Action::FIRE);
  EXPECT_EQ(action_of_pad(vya::bindings, PAD_SOUTH), std::nullopt);
  EXPECT_EQ(run.binding_notice.kind, BindingNotice::MOVED);
  EXPECT_EQ(run.binding_notice.action, Action::SWITCH_GUNS);
  pad.tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(run.game_state, STATE_SETTINGS);
  EXPECT_NE(dir.read("options.cfg").find("\nfire_pad=west\n"), std::string::npos);
}

// With hold to fire, a fire button held fires a volley each tick the guns have the energy for one.
TEST_F(PadInputTest, WithHoldToFireAHeldButtonFiresWhileTheGunsAllow) {
  VirtualPad pad;
  pump();
  vya::flight.assists.hold_to_fire = 1;
  pad.press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 2) << "the press fires once in its tick";
  vya::ship.gun_energy = 20;  // two volleys more
  for (int tick = 0; tick < 4; ++tick) take_tick_command();
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 6);
  EXPECT_EQ(vya::ship.gun_energy, 0);
  pad.release(SDL_CONTROLLER_BUTTON_A);
  vya::ship.gun_energy = 100;
  take_tick_command();
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 6) << "let go, it stops";
  vya::flight.assists.hold_to_fire = 0;
  pad.press(SDL_CONTROLLER_BUTTON_A);
  take_tick_command();
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 8) << "without the assist one volley a press";
}

TEST_F(PadInputTest, TheStickAndTheDpadHoldADirectionTogether) {
  VirtualPad pad;
  pump();
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, FULL_NEGATIVE);
  pad.release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(flight.steer_x, STEER_X_LEFT);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_EQ(flight.steer_x, STEER_NONE);
}

TEST_F(PadInputTest, FlightButtonsGiveTheFlightKeys) {
  VirtualPad pad;
  pump();
  pad.tap(SDL_CONTROLLER_BUTTON_X);
  EXPECT_EQ(flight.gun_mode, GUN_ION);
  pad.tap(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(flight.gun_mode, GUNS_LASER_ION);
  pad.tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_STREQ(flight.flight_message, "No missiles available");
  pad.tap(SDL_CONTROLLER_BUTTON_LEFTSHOULDER);
  EXPECT_STREQ(flight.flight_message, "Sound On");
  pad.tap(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
  EXPECT_STREQ(flight.flight_message, "Music On");
  settings.sfx_volume = 4;
  pad.tilt(SDL_CONTROLLER_AXIS_TRIGGERLEFT, FULL_POSITIVE);
  pad.tilt(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 20000);  // eased off, still held
  pad.tilt(SDL_CONTROLLER_AXIS_TRIGGERLEFT, FULL_NEGATIVE);
  EXPECT_STREQ(flight.flight_message, "Sound Volume: 5");
  settings.music_volume = 9;
  pad.tilt(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, FULL_POSITIVE);
  EXPECT_STREQ(flight.flight_message, "Music Volume: 1");
}

TEST_F(PadInputTest, StartOpensTheQuitPromptWhereSouthDoesNothingAndEastFliesOn) {
  VirtualPad pad;
  pump();
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, FULL_POSITIVE);
  pad.tap(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT);
  EXPECT_EQ(run.resume_state, STATE_NAV1);
  pad.tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT);
  pad.tap(SDL_CONTROLLER_BUTTON_B);
  EXPECT_EQ(run.game_state, STATE_NAV1);
  // As with the keyboard, answering stops the steering although the stick is still over.
  EXPECT_EQ(flight.steer_x, STEER_NONE);

  pad.tap(SDL_CONTROLLER_BUTTON_START);
  pad.tap(SDL_CONTROLLER_BUTTON_Y);
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
}

// Once the ship is lost, south (the fire button a player may still be pressing) does nothing:
// the game-over banner runs and a score of 0 is not recorded. Start records the score and
// restarts, as Enter does; back opens the quit prompt.
TEST_F(PadInputTest, AfterTheShipIsLostStartRestartsTheStageAndSouthDoesNothing) {
  const struct {
    const char* what;
    SDL_GameControllerButton button;
    int state_after;
    int game_over_after;
    int table_top_after;
  } cases[] = {
      {"south", SDL_CONTROLLER_BUTTON_A, STATE_NAV2, 1, 0},
      {"start", SDL_CONTROLLER_BUTTON_START, STATE_NAV1, 0, 120},
      {"back", SDL_CONTROLLER_BUTTON_BACK, STATE_QUIT_PROMPT, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    reset_highscores();
    VirtualPad pad;
    pump();
    run.game_state = STATE_NAV2;
    flight.game_over = 1;
    flight.score = 120;
    pad.tap(c.button);
    EXPECT_EQ(run.game_state, c.state_after);
    EXPECT_EQ(flight.game_over, c.game_over_after);
    EXPECT_EQ(highscores.highscore_score[0], c.table_top_after);
  }
}

TEST_F(PadInputTest, SouthSkipsTheIntro) {
  run.game_state = STATE_INTRO;
  VirtualPad pad;
  pump();
  pad.tap(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
}

TEST_F(PadInputTest, APadPluggedInWhileTheGameRunsIsOpenedAndPullingItReleasesTheSteering) {
  EXPECT_EQ(pad_wait_us(), FRAME_WAIT_US);
  VirtualPad pad;
  pump();
  EXPECT_EQ(pad_wait_us(), OPEN_PAD_WAIT_US);
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, FULL_NEGATIVE);
  EXPECT_EQ(flight.steer_x, STEER_X_LEFT);
  EXPECT_EQ(flight.steer_y, STEER_Y_DOWN);
  pad.unplug();
  EXPECT_EQ(flight.steer_x, STEER_NONE);
  EXPECT_EQ(flight.steer_y, STEER_NONE);
  EXPECT_EQ(pad_wait_us(), FRAME_WAIT_US);
}

TEST_F(PadInputTest, TheIdleWaitReadsThePads) {
  run.game_state = STATE_MAIN_MENU;
  VirtualPad pad;
  wait_for_input(OPEN_PAD_WAIT_US);
  take_tick_command();
  pad.press_unread(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(run.main_menu_item, 1);
  wait_for_input(OPEN_PAD_WAIT_US);
  take_tick_command();
  EXPECT_EQ(run.main_menu_item, 2);
}

// The game holds a direction while the keyboard or any pad holds it.
TEST_F(PadInputTest, APadLettingGoOfAnArrowTheKeyboardHoldsLeavesTheShipSteering) {
  VirtualPad pad;
  pump();
  control_key(Key::LEFT, true);
  take_tick_command();
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, FULL_NEGATIVE);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_EQ(flight.steer_x, STEER_X_LEFT) << "the keyboard still holds left";
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  control_key(Key::LEFT, false);
  take_tick_command();
  EXPECT_EQ(flight.steer_x, STEER_X_LEFT) << "the pad still holds left";
  pad.release(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  EXPECT_EQ(flight.steer_x, STEER_NONE);

  // In the menus a direction held by both moves the cursor once.
  run.game_state = STATE_MAIN_MENU;
  control_key(Key::DOWN, true);
  take_tick_command();
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(run.main_menu_item, 2);
  control_key(Key::DOWN, false);
  take_tick_command();
  pad.release(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  control_key(Key::DOWN, false);
  take_tick_command();  // a second release changes nothing
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
  EXPECT_EQ(run.main_menu_item, 3);
}

// Switching away in flight: both steering sources let go, the quit prompt opens as Esc opens it,
// and nothing a pad does meanwhile, or still holds when the focus returns, reaches the game.
TEST_F(PadInputTest, LosingTheFocusLetsGoOfEverythingAndPausesTheFlight) {
  VirtualPad pad;
  pump();
  settings.sfx_on = 1;
  SoundLog sounds;
  control_key(Key::UP, true);
  take_tick_command();
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, FULL_NEGATIVE);
  ASSERT_EQ(flight.steer_x, STEER_X_LEFT);
  ASSERT_EQ(flight.steer_y, STEER_Y_UP);

  on_focus_change(false);
  take_tick_command();
  EXPECT_EQ(flight.steer_x, STEER_NONE);
  EXPECT_EQ(flight.steer_y, STEER_NONE);
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT);
  EXPECT_EQ(run.resume_state, STATE_NAV1);
  EXPECT_EQ(sounds.paths(), std::vector<std::string>{"./sfx/sfx_gun_5.wav"}) << "Esc's confirm sound";
  EXPECT_EQ(pad_wait_us(), FRAME_WAIT_US) << "the pads are not read";

  pad.tap(SDL_CONTROLLER_BUTTON_B);  // N in the prompt, were it read
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT);
  on_focus_change(true);
  take_tick_command();
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT) << "nothing read meanwhile comes through";
  EXPECT_EQ(pad_wait_us(), OPEN_PAD_WAIT_US);
  pad.tap(SDL_CONTROLLER_BUTTON_B);
  ASSERT_EQ(run.game_state, STATE_NAV1);

  // The stick and the d-pad held through the return steer only once pressed anew.
  pad.release(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  pad.tilt(SDL_CONTROLLER_AXIS_LEFTX, -30000);
  EXPECT_EQ(flight.steer_x, STEER_NONE);
  pad.press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(flight.steer_x, STEER_X_RIGHT);
}

TEST_F(PadInputTest, LosingTheFocusOutsideAFlightOnlyLetsGo) {
  for (const int state : {STATE_INTRO, STATE_MAIN_MENU, STATE_QUIT_PROMPT}) {
    run.game_state = state;
    on_focus_change(false);
  take_tick_command();
    EXPECT_EQ(run.game_state, state);
    on_focus_change(true);
  take_tick_command();
    EXPECT_EQ(run.game_state, state);
  }
}

// A pad already plugged in when the game starts arrives like one plugged in later.
TEST(PadInputStart, APadPresentAtStartIsOpened) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0);
  VirtualPad pad;
  start_pads();
  pump();
  EXPECT_EQ(pad_wait_us(), OPEN_PAD_WAIT_US);
  pad.unplug();
  stop_pads();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
