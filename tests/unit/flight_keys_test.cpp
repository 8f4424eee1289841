/*
 * Feeds presses and releases of actions to take_move and checks what they change in the shared
 * state: steering, guns, sound settings, the screen and the high score table. What an action does
 * depends on run.game_state: in a NAV it flies the ship or opens the quit question, in the
 * question only the answers count, and in the menu the flight actions are ignored. Since that
 * state outlives a single case, looped tests reset what they look at, or call SetUp again, before
 * each case.
 */
#include "shell/flight_keys.h"

#include <string>

#include "craft_fixture.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "shell/keys.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::highscores;
using vya::nav;
using vya::progress;
using vya::run;
using vya::settings;
using vya::ship;

namespace {

class FlightKeysTest : public CraftTest {};

// The flag in a Move tells a press (true) from a release (false). The move takes effect within the
// call, so a test can check the state right after it.
void down(Action action) { take_move({action, true}); }
void up(Action action) { take_move({action, false}); }

TEST_F(FlightKeysTest, LastPressedDirectionOfAnAxisWins) {
  constexpr Action L = Action::LEFT, R = Action::RIGHT, U = Action::UP, D = Action::DOWN;
  struct Case {
    const char* name;
    std::vector<Move> events;
    int steer_x, steer_y;
  };
  // steer_x is 1 for left and 2 for right, steer_y 1 for up and 2 for down, and 0 means no
  // steering. Releasing a direction that a newer one has replaced changes nothing, but releasing
  // the newest stops the axis even if the older key is still held: left, right, right released
  // gives 0, not 1.
  const Case cases[] = {
      {"left held", {{L, true}}, 1, 0},
      {"left then right, right released", {{L, true}, {R, true}, {R, false}}, 0, 0},
      {"left then right, left released", {{L, true}, {R, true}, {L, false}}, 2, 0},
      {"down then up, down released", {{D, true}, {U, true}, {D, false}}, 0, 1},
      {"up then down, up released", {{U, true}, {D, true}, {U, false}}, 0, 2},
      {"up and right together", {{U, true}, {R, true}}, 2, 1},
      {"down pressed and released", {{D, true}, {D, false}}, 0, 0},
  };
  for (const Case& c : cases) {
    // The cases share one flight state; without this, "left held" would hand its steer_x of 1 to
    // the next case.
    flight.steer_x = flight.steer_y = 0;
    for (const Move& move : c.events) take_move(move);
    EXPECT_EQ(flight.steer_x, c.steer_x) << c.name;
    EXPECT_EQ(flight.steer_y, c.steer_y) << c.name;
  }
}

TEST_F(FlightKeysTest, GunMovesFollowTheShip) {
  struct Case {
    int ship;
    int mode_before;
    Action action;
    int mode_after;
    const char* message;
  };
  // SWITCH_GUNS swaps modes 0 and 1 on the first two ships but 0 and 2 on SHIP_TESSALINE, and full
  // guns are mode 3 or 4 accordingly. Switching out of full guns leads back to 0. MISSILES leaves
  // the mode alone and only shows its message.
  const Case cases[] = {
      {SHIP_SARUNE, 0, Action::SWITCH_GUNS, 1, "Guns switched"},
      {SHIP_MORRASK, 1, Action::SWITCH_GUNS, 0, "Guns switched"},
      {SHIP_TESSALINE, 0, Action::SWITCH_GUNS, 2, "Guns switched"},
      {SHIP_TESSALINE, 2, Action::SWITCH_GUNS, 0, "Guns switched"},
      {SHIP_SARUNE, 0, Action::FULL_GUNS, 3, "Full Guns selected"},
      {SHIP_MORRASK, 1, Action::FULL_GUNS, 3, "Full Guns selected"},
      {SHIP_TESSALINE, 0, Action::FULL_GUNS, 4, "Full Guns selected"},
      {SHIP_TESSALINE, 4, Action::SWITCH_GUNS, 0, "Guns switched"},
      {SHIP_SARUNE, 3, Action::SWITCH_GUNS, 0, "Guns switched"},
      {SHIP_SARUNE, 3, Action::MISSILES, 3, "No missiles available"},
  };
  for (const Case& c : cases) {
    run.selected_ship = c.ship;
    flight.gun_mode = c.mode_before;
    // Cleared so that the 50 checked below comes from this move and not from the case before.
    flight.flight_message_timer = 0;
    down(c.action);
    EXPECT_EQ(flight.gun_mode, c.mode_after) << "ship " << c.ship << " action " << action_name(c.action);
    EXPECT_STREQ(flight.flight_message, c.message);
    EXPECT_EQ(flight.flight_message_timer, 50);
  }
}

TEST_F(FlightKeysTest, SoundMovesSwitchAndStepTheSoundWithMessages) {
  settings.sfx_on = 1;
  down(Action::SOUND);
  EXPECT_EQ(settings.sfx_on, 0);
  EXPECT_STREQ(flight.flight_message, "Sound Off");
  EXPECT_EQ(flight.flight_message_timer, 100);
  down(Action::SOUND);
  EXPECT_EQ(settings.sfx_on, 1);
  EXPECT_STREQ(flight.flight_message, "Sound On");

  settings.music_on = 0;
  down(Action::MUSIC);
  EXPECT_EQ(settings.music_on, 1);
  EXPECT_STREQ(flight.flight_message, "Music On");
  down(Action::MUSIC);
  EXPECT_EQ(settings.music_on, 0);
  EXPECT_STREQ(flight.flight_message, "Music Off");
  EXPECT_EQ(flight.flight_message_timer, 100);

  // Volumes run from 1 to 9, so a step up from 9 wraps round to 1.
  settings.sfx_volume = 9;
  down(Action::SOUND_VOLUME);
  EXPECT_EQ(settings.sfx_volume, 1);
  EXPECT_STREQ(flight.flight_message, "Sound Volume: 1");
  // Volume messages stay longer than the on and off messages: 120 against 100.
  EXPECT_EQ(flight.flight_message_timer, 120);

  settings.music_volume = 4;
  down(Action::MUSIC_VOLUME);
  EXPECT_EQ(settings.music_volume, 5);
  EXPECT_STREQ(flight.flight_message, "Music Volume: 5");

  // A volume from a hand-edited file outside 1..9 steps to 1.
  settings.sfx_volume = 12;
  down(Action::SOUND_VOLUME);
  EXPECT_EQ(settings.sfx_volume, 1);
  settings.music_volume = -5;
  down(Action::MUSIC_VOLUME);
  EXPECT_EQ(settings.music_volume, 1);
  EXPECT_STREQ(flight.flight_message, "Music Volume: 1");
}

// What the music moves ask of the sound library: F6 starts the screen group's song from its
// beginning at the music volume, F8 applies the next step to it at once, F6 again stops it.
TEST_F(FlightKeysTest, MusicMovesStartStepAndStopTheSongPlaying) {
  // Records what is asked of the sound library: songs lists each start in order, and song names
  // the one playing, empty when there is none.
  SoundLog sounds;
  start_screen_music("./mus/mus_stage_1.mid");  // recorded while music is off, not started
  EXPECT_EQ(sounds.audio().song, "");
  settings.music_volume = 4;
  down(Action::MUSIC);
  EXPECT_EQ(sounds.audio().songs, std::vector<std::string>{"./mus/mus_stage_1.mid"});
  EXPECT_EQ(sounds.audio().song, "./mus/mus_stage_1.mid");
  EXPECT_TRUE(sounds.audio().song_loops);
  // Each volume step is worth 25 at the library: 4 gives 100, 5 gives 125 and 6 gives 150.
  EXPECT_EQ(sounds.audio().song_volume, 100);
  down(Action::MUSIC_VOLUME);
  EXPECT_EQ(sounds.audio().song_volume, 125);
  down(Action::MUSIC);
  EXPECT_EQ(sounds.audio().song, "");
  // With no song playing this only changes the setting, from 5 to 6; the next start has to pick it
  // up.
  down(Action::MUSIC_VOLUME);
  down(Action::MUSIC);
  EXPECT_EQ(sounds.audio().songs, std::vector<std::string>(2, "./mus/mus_stage_1.mid")) << "started anew";
  EXPECT_EQ(sounds.audio().song_volume, 150) << "at the volume stepped while it was off";
}

TEST_F(FlightKeysTest, BackPausesAndNoResumesTheSameNavWithSteeringStopped) {
  run.game_state = STATE_NAV2;
  // Steering is set before the pause so that the checks below can tell whether the question let a
  // steering move through.
  down(Action::LEFT);
  down(Action::UP);
  down(Action::BACK);
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT);
  EXPECT_EQ(run.resume_state, STATE_NAV2);

  // In the question only its answers act.
  up(Action::LEFT);
  down(Action::DOWN);
  down(Action::SOUND);
  down(Action::BACK);
  down(Action::CONFIRM);
  down(Action::FIRE);
  down(Action::SWITCH_GUNS);
  // Both are still 1: the release of LEFT would have made steer_x 0, and the press of DOWN would
  // have made steer_y 2.
  EXPECT_EQ(flight.steer_x, 1);
  EXPECT_EQ(flight.steer_y, 1);
  EXPECT_EQ(settings.sfx_on, 0);
  EXPECT_EQ(flight.gun_mode, 0);
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT);
  // The second BACK must not store the question itself as the state to resume, or NO could never
  // lead back to the NAV.
  EXPECT_EQ(run.resume_state, STATE_NAV2);

  down(Action::NO);
  EXPECT_EQ(run.game_state, STATE_NAV2);
  // Releases are ignored during the question, so a direction kept across it could go on steering
  // with no key held. Resuming therefore clears both axes.
  EXPECT_EQ(flight.steer_x, 0);
  EXPECT_EQ(flight.steer_y, 0);
  EXPECT_EQ(run.screen_loaded, 1) << "the flight goes on without reloading";
}

TEST_F(FlightKeysTest, YesLeavesToTheMenuRecordingOnlyALostFlight) {
  for (int lost : {0, 1}) {
    // Starts each pass from fresh state, so that neither the table nor the screen carries over
    // from the pass before.
    SetUp();
    fly(SHIP_MORRASK);
    flight.score = 0;
    flight.game_over = lost;
    down(Action::BACK);
    down(Action::YES);
    EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
    EXPECT_EQ(flight.game_over, 0);
    // The score is 0 in both passes, so the name and the ship are what show whether an entry was
    // made.
    EXPECT_EQ(std::string(highscore_name_at(0)), lost ? "ACE" : "EMPTY") << "lost " << lost;
    EXPECT_EQ(highscores.highscore_ship[0], lost ? SHIP_MORRASK : SHIP_NONE);
  }
}

TEST_F(FlightKeysTest, ConfirmAfterGameOverRecordsEvenZeroAndRestartsNavOne) {
  fly(SHIP_TESSALINE);
  run.game_state = STATE_NAV2;
  flight.score = 0;
  down(Action::CONFIRM);
  EXPECT_EQ(run.game_state, STATE_NAV2) << "CONFIRM does nothing while the ship flies";
  EXPECT_EQ(std::string(highscore_name_at(0)), "EMPTY");

  flight.game_over = 1;
  // Set to something other than the laser, so that the check below shows the restart putting the
  // guns back.
  flight.gun_mode = GUN_NEUTRON;
  down(Action::CONFIRM);
  EXPECT_EQ(run.game_state, STATE_NAV1);
  EXPECT_EQ(run.screen_loaded, 0) << "NAV 1 is set up afresh";
  EXPECT_EQ(flight.game_over, 0);
  EXPECT_EQ(flight.gun_mode, GUN_LASER);
  EXPECT_EQ(run.selected_ship, SHIP_TESSALINE);
  EXPECT_EQ(std::string(highscore_name_at(0)), "ACE");
  // An unfilled place reads 0 as well, so this check means something only together with the name
  // and the ship.
  EXPECT_EQ(highscore_score_at(0), 0);
  EXPECT_EQ(highscores.highscore_ship[0], SHIP_TESSALINE);
}

// A lost flight's score goes to the table only when it was flown without an assist.
TEST_F(FlightKeysTest, AFlightFlownWithAnAssistIsNotEntered) {
  // Each row departs from a plain flight in at most one assist, which shows that any one of them
  // alone keeps the score out.
  const struct {
    Assists assists;
    bool entered;
  } cases[] = {
      {{0, GAME_SPEED_FULL}, true},
      {{1, GAME_SPEED_FULL}, false},
      {{0, GAME_SPEED_THREE_QUARTERS}, false},
      {{0, GAME_SPEED_HALF}, false},
  };
  for (const auto& c : cases) {
    SetUp();
    fly(SHIP_MORRASK);
    flight.assists = c.assists;
    flight.score = 700;
    flight.game_over = 1;
    down(Action::CONFIRM);
    EXPECT_EQ(highscore_score_at(0), c.entered ? 700 : 0) << c.assists.hold_to_fire << " " << c.assists.game_speed;
    EXPECT_EQ(run.game_state, STATE_NAV1) << "the restart itself is the same";
  }
}

TEST_F(FlightKeysTest, FireFiresOnlyWhileTheNavRuns) {
  fly(SHIP_SARUNE);
  down(Action::FIRE);
  // One press fires a pair of shots on this ship.
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 2);
  progress.nav_complete = 1;
  down(Action::FIRE);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 2);
  // The ship starts with 100 energy and the one volley took 10; the refused press must cost
  // nothing.
  EXPECT_EQ(ship.gun_energy, 90.0);
}

TEST_F(FlightKeysTest, OnlyTheQuestionAndItsAnswersPlayTheConfirmSound) {
  fly(SHIP_SARUNE);
  ship.gun_energy = 0;  // space then fires nothing and so plays nothing
  settings.sfx_on = 1;
  SoundLog sounds;
  // SOUND is not among these moves: it would turn sfx_on off, and silence after that would prove
  // nothing.
  for (Action action : {Action::LEFT, Action::UP, Action::MUSIC, Action::SOUND_VOLUME, Action::MUSIC_VOLUME,
                        Action::FULL_GUNS, Action::SWITCH_GUNS, Action::MISSILES, Action::FIRE, Action::CONFIRM}) {
    down(action);
    up(action);
  }
  EXPECT_TRUE(sounds.paths().empty());
  down(Action::BACK);
  down(Action::NO);
  down(Action::BACK);
  down(Action::YES);
  // One sound for each of the four moves: BACK, NO, BACK and YES.
  EXPECT_EQ(sounds.paths(), std::vector<std::string>(4, "./sfx/sfx_gun_5.wav"));
}

TEST_F(FlightKeysTest, FlightMovesOutsideFlightAndPromptDoNothing) {
  run.game_state = STATE_MAIN_MENU;
  down(Action::BACK);
  down(Action::FULL_GUNS);
  down(Action::LEFT);
  down(Action::SOUND_VOLUME);
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
  EXPECT_EQ(flight.gun_mode, 0);
  EXPECT_EQ(flight.steer_x, 0);
  // In flight both FULL_GUNS and SOUND_VOLUME start a message, so a timer still at 0 shows that
  // neither was acted on.
  EXPECT_EQ(flight.flight_message_timer, 0);
}

}  // namespace
