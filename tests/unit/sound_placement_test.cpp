// Where the game's effects are heard, as it asks the sound library for them: a raider's volley,
// its hit and its explosion, and a rock's explosion from the side of the screen where they happen,
// never from one speaker alone; the player's own guns in the middle; the radio voices in the
// middle, with the music giving way to them.
#include <gtest/gtest.h>

#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/player_ship.h"
#include "flight/rocks_shots.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "persist/settings.h"
#include "sound_log.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::nav;
using vya::settings;
using vya::ship;

namespace {

constexpr int MIDDLE = 128;
// At the screen's edges an effect is half way to that side.
constexpr int LEFTMOST = 64, RIGHTMOST = 192;

class SoundPlacement : public ::testing::Test {
 protected:
  SoundLog sounds;
  void SetUp() override {
    reset_game_state();
    settings.sfx_on = 1;
    vya::run.game_state = STATE_NAV2;
  }
  int last_pan() const { return sounds.audio().effect_pans.back(); }
};

TEST_F(SoundPlacement, AnEffectIsPlacedByTheXOfItsSourceWithinHalfTheWayToEitherSide) {
  const struct {
    double x;
    int pan;
  } cases[] = {{-0.3, LEFTMOST}, {0.0, LEFTMOST}, {0.25, 96}, {0.5, MIDDLE}, {0.75, 160}, {1.0, RIGHTMOST},
               {1.4, RIGHTMOST}};
  for (const auto& c : cases) {
    play_sound(EXPLOSION_SOUND, c.x);
    EXPECT_EQ(last_pan(), c.pan) << "x " << c.x;
    EXPECT_EQ(sounds.audio().effect_ducks.back(), 0);
  }
  play_sound(CONFIRM_SOUND);
  EXPECT_EQ(last_pan(), MIDDLE);
}

TEST_F(SoundPlacement, AVoiceSpeaksFromTheMiddleAndTheMusicGivesWay) {
  play_voice(FIGHTERS_DETECTED_SOUND);
  ASSERT_EQ(sounds.paths(), std::vector<std::string>{FIGHTERS_DETECTED_SOUND});
  EXPECT_EQ(last_pan(), MIDDLE);
  EXPECT_EQ(sounds.audio().effect_ducks.back(), 1);
}

// Raider and rock at the left quarter (their middle at x 0.25), the player's ship there too.
TEST_F(SoundPlacement, TheRaiderAndTheRocksSoundWhereTheyAreThePlayersGunsInTheMiddle) {
  const double box_w = 64, left_quarter = 0.25 - box_w / SCREEN_W_PX / 2;
  init_gharn(left_quarter, 0.7, 0);
  nav.gharn_w = box_w;
  gharn_fire(GUN_LASER);
  EXPECT_EQ(last_pan(), 96) << "the raider's volley";

  nav.enemies[0] = SpaceObject{left_quarter, 0.5, 0.02, box_w, box_w, 100, 0, 100, 4, 1};  // shot to pieces
  update_enemies(1, 0);
  ASSERT_EQ(sounds.paths().back(), EXPLOSION_SOUND);
  EXPECT_EQ(last_pan(), 96) << "the rock's explosion";

  vya::run.selected_ship = SHIP_SARUNE;
  init_player_ship();
  ship.player_x = left_quarter;
  fire_guns();
  ASSERT_EQ(sounds.paths().back(), LASER_SOUND);
  EXPECT_EQ(last_pan(), MIDDLE) << "the player's guns";
}

}  // namespace
