#pragma once
// A flight at program-start values, for the craft's logic tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "media/audio.h"
#include "media/random.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "sound_log.h"
#include "state/run.h"
#include "state/world.h"

class CraftTest : public ::testing::Test {
 protected:
  // The NAV's shot lists, fresh with every reset.
  Shot (&player_list)[MAX_PLAYER_SHOTS] = vya::nav.player_shots;
  Shot (&enemy_list)[MAX_ENEMY_SHOTS] = vya::nav.enemy_shots;

  void SetUp() override {
    reset_game_state();
    vya::settings.sfx_on = 0;
    vya::settings.music_on = 0;
    vya::run.game_state = STATE_NAV1;
    vya::run.screen_loaded = 1;
    vya::run.profile_name = "ACE";
  }

  void fly(int ship) {
    vya::run.selected_ship = ship;
    init_player_ship();
  }

  static int active_shots(const Shot* list, int count) {
    int n = 0;
    for (int i = 0; i < count; ++i) n += list[i].active;
    return n;
  }
};

// A seed whose draw number `which` (0 = first) of the game's generator gives `value`.
inline unsigned seed_giving(int which, int value) {
  for (unsigned seed = 0;; ++seed) {
    seed_game_rand(seed);
    int r = 0;
    for (int i = 0; i <= which; ++i) r = game_rand();
    if (r == value) return seed;
  }
}
