/*
 * Calls each subsystem's own reset in turn and sets the gun mode, flight message and particles
 * directly. The random seed comes last, so the sequence starts the same whatever ran before.
 */
#include "state_reset.h"

#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "flight/world.h"
#include "media/audio.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "screens/intro.h"
#include "shell/game_state.h"
#include "shell/random.h"

void reset_game_state() {
  reset_shell_state();
  reset_world_state();
  reset_player_state();
  reset_gharn_state();
  gun_mode = GUN_LASER;
  show_flight_message("", 0);
  park_particles();
  reset_audio_state();
  reset_highscores();
  reset_settings();
  reset_intro_state();
  seed_game_rand(1);
}
