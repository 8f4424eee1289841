#pragma once
// A flight at program-start values with fresh shot lists of its own, for the craft's logic tests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "flight/world.h"
#include "media/audio.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "shell/game_state.h"
#include "shell/random.h"
#include "sound_log.h"

class CraftTest : public ::testing::Test {
 protected:
  Shot player_list[MAX_PLAYER_SHOTS]{};
  Shot enemy_list[MAX_ENEMY_SHOTS]{};

  void SetUp() override {
    reset_game_state();
    for (Shot& s : player_list) s = Shot{};
    for (Shot& s : enemy_list) s = Shot{};
    player_shots = player_list;
    enemy_shots = enemy_list;
    sfx_on = 0;
    music_on = 0;
    game_state = STATE_NAV1;
    screen_loaded = 1;
    profile_name = "ACE";
  }

  void TearDown() override {
    player_shots = nullptr;
    enemy_shots = nullptr;
  }

  void fly(int ship) {
    selected_ship = ship;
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
