#include "shell/flight_keys.h"

#include <string>

#include "craft_fixture.h"
#include "persist/highscores.h"
#include "persist/settings.h"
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

// A key event: pressed (true) or released.
struct Arrow {
  bool down;
  Key key;
};

void press(const Arrow& a) {
  if (a.down) {
    flight_key_down(a.key);
  } else {
    flight_key_up(a.key);
  }
}

TEST_F(FlightKeysTest, LastPressedDirectionOfAnAxisWins) {
  constexpr Key L = Key::LEFT, R = Key::RIGHT, U = Key::UP, D = Key::DOWN;
  struct Case {
    const char* name;
    std::vector<Arrow> events;
    int steer_x, steer_y;
  };
  const Case cases[] = {
      {"left held", {{true, L}}, 1, 0},
      {"left then right, right released", {{true, L}, {true, R}, {false, R}}, 0, 0},
      {"left then right, left released", {{true, L}, {true, R}, {false, L}}, 2, 0},
      {"down then up, down released", {{true, D}, {true, U}, {false, D}}, 0, 1},
      {"up then down, up released", {{true, U}, {true, D}, {false, U}}, 0, 2},
      {"up and right together", {{true, U}, {true, R}}, 2, 1},
      {"down pressed and released", {{true, D}, {false, D}}, 0, 0},
  };
  for (const Case& c : cases) {
    flight.steer_x = flight.steer_y = 0;
    for (const Arrow& a : c.events) press(a);
    EXPECT_EQ(flight.steer_x, c.steer_x) << c.name;
    EXPECT_EQ(flight.steer_y, c.steer_y) << c.name;
  }
}

TEST_F(FlightKeysTest, GunKeysFollowTheShip) {
  struct Case {
    int ship;
    int mode_before;
    Key key;
    int mode_after;
    const char* message;
  };
  const Case cases[] = {
      {SHIP_SARUNE, 0, Key::G, 1, "Guns switched"},
      {SHIP_MORRASK, 1, Key::G, 0, "Guns switched"},
      {SHIP_TESSALINE, 0, Key::G, 2, "Guns switched"},
      {SHIP_TESSALINE, 2, Key::G, 0, "Guns switched"},
      {SHIP_SARUNE, 0, Key::F, 3, "Full Guns selected"},
      {SHIP_MORRASK, 1, Key::F, 3, "Full Guns selected"},
      {SHIP_TESSALINE, 0, Key::F, 4, "Full Guns selected"},
      {SHIP_TESSALINE, 4, Key::G, 0, "Guns switched"},
      {SHIP_SARUNE, 3, Key::G, 0, "Guns switched"},
      {SHIP_SARUNE, 3, Key::M, 3, "No missiles available"},
  };
  for (const Case& c : cases) {
    run.selected_ship = c.ship;
    flight.gun_mode = c.mode_before;
    flight.flight_message_timer = 0;
    flight_key_down(c.key);
    EXPECT_EQ(flight.gun_mode, c.mode_after) << "ship " << c.ship << " key " << key_name(c.key);
    EXPECT_STREQ(flight.flight_message, c.message);
    EXPECT_EQ(flight.flight_message_timer, 50);
  }
}

TEST_F(FlightKeysTest, FunctionKeysSwitchAndStepTheSoundWithMessages) {
  settings.sfx_on = 1;
  flight_key_down(Key::F5);
  EXPECT_EQ(settings.sfx_on, 0);
  EXPECT_STREQ(flight.flight_message, "Sound Off");
  EXPECT_EQ(flight.flight_message_timer, 100);
  flight_key_down(Key::F5);
  EXPECT_EQ(settings.sfx_on, 1);
  EXPECT_STREQ(flight.flight_message, "Sound On");

  settings.music_on = 0;
  flight_key_down(Key::F6);
  EXPECT_EQ(settings.music_on, 1);
  EXPECT_STREQ(flight.flight_message, "Music On");
  flight_key_down(Key::F6);
  EXPECT_EQ(settings.music_on, 0);
  EXPECT_STREQ(flight.flight_message, "Music Off");
  EXPECT_EQ(flight.flight_message_timer, 100);

  settings.sfx_volume = 9;
  flight_key_down(Key::F7);
  EXPECT_EQ(settings.sfx_volume, 1);
  EXPECT_STREQ(flight.flight_message, "Sound Volume: 1");
  EXPECT_EQ(flight.flight_message_timer, 120);

  settings.music_volume = 4;
  flight_key_down(Key::F8);
  EXPECT_EQ(settings.music_volume, 5);
  EXPECT_STREQ(flight.flight_message, "Music Volume: 5");

  // A volume from a hand-edited file outside 1..9 steps to 1.
  settings.sfx_volume = 12;
  flight_key_down(Key::F7);
  EXPECT_EQ(settings.sfx_volume, 1);
  settings.music_volume = -5;
  flight_key_down(Key::F8);
  EXPECT_EQ(settings.music_volume, 1);
  EXPECT_STREQ(flight.flight_message, "Music Volume: 1");
}

// What the music keys ask of the sound library: F6 starts the screen group's song from its
// beginning at the music volume, F8 applies the next step to it at once, F6 again stops it.
TEST_F(FlightKeysTest, MusicKeysStartStepAndStopTheSongPlaying) {
  SoundLog sounds;
  start_screen_music("./mus/mus_stage_1.mid");  // recorded while music is off, not started
  EXPECT_EQ(sounds.audio().song, "");
  settings.music_volume = 4;
  flight_key_down(Key::F6);
  EXPECT_EQ(sounds.audio().songs, std::vector<std::string>{"./mus/mus_stage_1.mid"});
  EXPECT_EQ(sounds.audio().song, "./mus/mus_stage_1.mid");
  EXPECT_TRUE(sounds.audio().song_loops);
  EXPECT_EQ(sounds.audio().song_volume, 100);
  flight_key_down(Key::F8);
  EXPECT_EQ(sounds.audio().song_volume, 125);
  flight_key_down(Key::F6);
  EXPECT_EQ(sounds.audio().song, "");
  flight_key_down(Key::F8);
  flight_key_down(Key::F6);
  EXPECT_EQ(sounds.audio().songs, std::vector<std::string>(2, "./mus/mus_stage_1.mid")) << "started anew";
  EXPECT_EQ(sounds.audio().song_volume, 150) << "at the volume stepped while it was off";
}

TEST_F(FlightKeysTest, EscPausesAndNResumesTheSameNavWithSteeringStopped) {
  run.game_state = STATE_NAV2;
  flight_key_down(Key::LEFT);
  flight_key_down(Key::UP);
  flight_key_down(Key::ESC);
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT);
  EXPECT_EQ(run.resume_state, STATE_NAV2);

  // In the prompt only N and Y act.
  flight_key_up(Key::LEFT);
  flight_key_down(Key::DOWN);
  flight_key_down(Key::F5);
  flight_key_down(Key::ESC);
  flight_key_down(Key::ENTER);
  flight_key_down(Key::SPACE);
  flight_key_down(Key::G);
  EXPECT_EQ(flight.steer_x, 1);
  EXPECT_EQ(flight.steer_y, 1);
  EXPECT_EQ(settings.sfx_on, 0);
  EXPECT_EQ(flight.gun_mode, 0);
  EXPECT_EQ(run.game_state, STATE_QUIT_PROMPT);
  EXPECT_EQ(run.resume_state, STATE_NAV2);

  flight_key_down(Key::N);
  EXPECT_EQ(run.game_state, STATE_NAV2);
  EXPECT_EQ(flight.steer_x, 0);
  EXPECT_EQ(flight.steer_y, 0);
  EXPECT_EQ(run.screen_loaded, 1) << "the flight goes on without reloading";
}

TEST_F(FlightKeysTest, YLeavesToTheMenuRecordingOnlyALostFlight) {
  for (int lost : {0, 1}) {
    SetUp();
    fly(SHIP_MORRASK);
    flight.score = 0;
    flight.game_over = lost;
    flight_key_down(Key::ESC);
    flight_key_down(Key::Y);
    EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
    EXPECT_EQ(flight.game_over, 0);
    EXPECT_EQ(std::string(highscore_name_at(0)), lost ? "ACE" : "EMPTY") << "lost " << lost;
    EXPECT_EQ(highscores.highscore_ship[0], lost ? SHIP_MORRASK : SHIP_NONE);
  }
}

TEST_F(FlightKeysTest, EnterAfterGameOverRecordsEvenZeroAndRestartsNavOne) {
  fly(SHIP_TESSALINE);
  run.game_state = STATE_NAV2;
  flight.score = 0;
  flight_key_down(Key::ENTER);
  EXPECT_EQ(run.game_state, STATE_NAV2) << "Enter does nothing while the ship flies";
  EXPECT_EQ(std::string(highscore_name_at(0)), "EMPTY");

  flight.game_over = 1;
  flight.gun_mode = GUN_NEUTRON;
  flight_key_down(Key::ENTER);
  EXPECT_EQ(run.game_state, STATE_NAV1);
  EXPECT_EQ(run.screen_loaded, 0) << "NAV 1 is set up afresh";
  EXPECT_EQ(flight.game_over, 0);
  EXPECT_EQ(flight.gun_mode, GUN_LASER);
  EXPECT_EQ(run.selected_ship, SHIP_TESSALINE);
  EXPECT_EQ(std::string(highscore_name_at(0)), "ACE");
  EXPECT_EQ(highscore_score_at(0), 0);
  EXPECT_EQ(highscores.highscore_ship[0], SHIP_TESSALINE);
}

TEST_F(FlightKeysTest, SpaceFiresOnlyWhileTheNavRuns) {
  fly(SHIP_SARUNE);
  flight_key_down(Key::SPACE);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 2);
  progress.nav_complete = 1;
  flight_key_down(Key::SPACE);
  EXPECT_EQ(active_shots(player_list, MAX_PLAYER_SHOTS), 2);
  EXPECT_EQ(ship.gun_energy, 90.0);
}

TEST_F(FlightKeysTest, OnlyEscAndTheAnswersPlayTheConfirmSound) {
  fly(SHIP_SARUNE);
  ship.gun_energy = 0;  // space then fires nothing and so plays nothing
  settings.sfx_on = 1;
  SoundLog sounds;
  for (Key key : {Key::LEFT, Key::UP, Key::F6, Key::F7, Key::F8}) {
    flight_key_down(key);
    flight_key_up(key);
  }
  for (Key key : {Key::F, Key::G, Key::M, Key::SPACE, Key::ENTER}) flight_key_down(key);
  EXPECT_TRUE(sounds.paths().empty());
  flight_key_down(Key::ESC);
  flight_key_down(Key::N);
  flight_key_down(Key::ESC);
  flight_key_down(Key::Y);
  EXPECT_EQ(sounds.paths(), std::vector<std::string>(4, "./sfx/sfx_gun_5.wav"));
}

TEST_F(FlightKeysTest, KeysOutsideFlightAndPromptDoNothing) {
  run.game_state = STATE_MAIN_MENU;
  flight_key_down(Key::ESC);
  flight_key_down(Key::F);
  flight_key_down(Key::LEFT);
  flight_key_down(Key::F7);
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
  EXPECT_EQ(flight.gun_mode, 0);
  EXPECT_EQ(flight.steer_x, 0);
  EXPECT_EQ(flight.flight_message_timer, 0);
}

}  // namespace
