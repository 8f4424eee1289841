#include "flight/stage_loop.h"

#include <cstdio>

#include "craft/banners.h"
#include "craft/damage.h"
#include "craft/gharn.h"
#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/particles.h"
#include "craft/player_ship.h"
#include "flight/collisions.h"
#include "flight/flight_score.h"
#include "flight/rocks_shots.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/draw_list.h"
#include "media/starfield.h"
#include "media/text.h"
#include "persist/highscores.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::ship;
using vya::stage;

namespace {

// NAV 1's rocks stop returning a while before it is won.
constexpr int NAV1_RETURN_LIMIT = 1200;
constexpr int NAV2_RETURN_LIMIT = 1500;
constexpr int NAV_COMPLETE_BANNER_FRAMES = 200;
constexpr int GAME_OVER_FRAMES = 150;
constexpr int SHIP_EXPLOSION_PARTICLES = 199;
constexpr int NAV_FRAME_AFTER_NAV1 = -1;
constexpr int ENEMIES_LEFT_AFTER_NAV2 = -1;
constexpr double STAGE_TITLE_FADE_STEP = 0.01;
constexpr double GUN_ENERGY_REFILL = 2.0;

// NAV 2 only puts the ship back where NAV 1 started it; hull, shields and energy carry over.
constexpr double NAV2_START_X = 0.4;
constexpr double NAV2_START_Y = 0.05;
constexpr double NEXT_RAIDER_X = 0.4;
constexpr double NEXT_RAIDER_Y = 1.25;
constexpr int RAIDER_POINTS = 500;

constexpr int ROCK_HIT_SPARKS = 20;
constexpr int RAIDER_HIT_SPARKS = 50;
constexpr int RAIDER_DEBRIS = 199;

// End-of-NAV bonuses, counted into the score a fixed step per frame (all are multiples of it).
constexpr int BONUS_STEP = 20;
constexpr int NO_DAMAGE_BONUS = 1000;
constexpr double HIGH_ACCURACY = 90.0;
constexpr int HIGH_ACCURACY_BONUS = 1000;
constexpr double GOOD_ACCURACY = 70.0;
constexpr int GOOD_ACCURACY_BONUS = 500;

// Where a line the flight prints stands, and its tag (DrawObject::FLIGHT_TEXT).
struct TextSpot {
  float x, y;
  int font;
  FlightLine line;
};
// Far enough left that the count ends before the HUD frame, which is opaque at the bottom and,
// drawn first, would hide it.
constexpr TextSpot ENEMIES_LEFT_TEXT{0.56f, 0.02f, FONT_HELVETICA_12, RAIDERS_LEFT_LINE};
constexpr TextSpot GAME_OVER_PLACE_TEXT{0.31f, 0.45f, FONT_HELVETICA_10, GAME_OVER_PLACE_LINE};
constexpr TextSpot ACCURACY_TEXT{0.435f, 0.45f, FONT_HELVETICA_10, ACCURACY_LINE};
constexpr TextSpot NO_DAMAGE_TEXT{0.405f, 0.42f, FONT_HELVETICA_10, NO_DAMAGE_LINE};
constexpr TextSpot ACCURACY_BONUS_TEXT{0.405f, 0.39f, FONT_HELVETICA_10, ACCURACY_BONUS_LINE};
constexpr TextSpot TOTAL_SCORE_TEXT{0.435f, 0.35f, FONT_HELVETICA_10, TOTAL_SCORE_LINE};
constexpr TextSpot STAGE_END_PLACE_TEXT{0.395f, 0.30f, FONT_HELVETICA_10, STAGE_END_PLACE_LINE};

// Every line the flight prints is white.
void show_text(DrawList& list, const TextSpot& spot, const char* text) {
  add_text(list, {DrawObject::FLIGHT_TEXT, spot.line}, spot.x, spot.y, spot.font, WHITE, text);
}

void show_number_text(DrawList& list, const TextSpot& spot, const char* format, int value) {
  char line[64];
  std::snprintf(line, sizeof line, format, value);
  show_text(list, spot, line);
}

void show_highscore_place(DrawList& list, const TextSpot& spot) {
  const int place = highscore_rank_for_score(flight.score);
  if (place != -1) show_number_text(list, spot, "You Have A New Highscore! Place: %d", place);
}

// Steering stops once the NAV is won (the banner flies the ship out); it goes on after a game over.
void steer_player() {
  if (progress.nav_complete != 0) return;
  if (flight.steer_x == STEER_X_LEFT) {
    move_player_ship(STEER_LEFT);
  } else if (flight.steer_x == STEER_X_RIGHT) {
    move_player_ship(STEER_RIGHT);
  }
  if (flight.steer_y == STEER_Y_UP) {
    move_player_ship(STEER_UP);
  } else if (flight.steer_y == STEER_Y_DOWN) {
    move_player_ship(STEER_DOWN);
  }
}

// Shown every frame of the end banner.
void show_bonus_tally(DrawList& list) {
  const double accuracy = nav_accuracy();
  char line[64];
  std::snprintf(line, sizeof line, "ACCURACY: %.2f%%", accuracy);
  show_text(list, ACCURACY_TEXT, line);
  if (ship.hull == ship.hull_max) show_text(list, NO_DAMAGE_TEXT, "NO DAMAGE BONUS: + 1.000");
  if (accuracy >= HIGH_ACCURACY) {
    show_text(list, ACCURACY_BONUS_TEXT, "ACCURACY BONUS: + 1.000");
  } else if (accuracy >= GOOD_ACCURACY) {
    show_text(list, ACCURACY_BONUS_TEXT, "ACCURACY BONUS:   + 500");
  }
  show_number_text(list, TOTAL_SCORE_TEXT, "TOTAL SCORE: %d", flight.score);
}

void add_bonus(int amount) {
  if (progress.bonus_awarded == 0) progress.bonus_countdown += amount;
}

// The bonuses the tally shows, added once, on its first frame.
void award_nav_bonus() {
  const double accuracy = nav_accuracy();
  if (ship.hull == ship.hull_max) add_bonus(NO_DAMAGE_BONUS);
  if (accuracy >= HIGH_ACCURACY) {
    add_bonus(HIGH_ACCURACY_BONUS);
  } else if (accuracy >= GOOD_ACCURACY) {
    add_bonus(GOOD_ACCURACY_BONUS);
  }
  progress.bonus_awarded = 1;
}

void transfer_nav_bonus() {
  if (progress.nav_complete == 1 && progress.bonus_countdown != 0) {
    flight.score += BONUS_STEP;
    progress.bonus_countdown -= BONUS_STEP;
  }
}

void ram_rocks(int& hit_side, int rock_count) {
  hit_side = collide_player_enemies(nav.enemies, rock_count);
  if (hit_side > 0) damage_player(hit_side, HIT_RAM);
}

void spark_at(const ParticleSet& set, int count, const Shot& shot) {
  spawn_burst(set, count, shot.x, shot.y);
  advance_ring(set);
}

void player_shots_against_rocks() {
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) {
    Shot& shot = nav.player_shots[i];
    if (shot.active != 1) continue;
    if (collide_shot_enemies(nav.enemies, shot, NAV1_ENEMY_COUNT) > 0) {
      spark_at(hit_sparks, ROCK_HIT_SPARKS, shot);
      shot.active = 0;
    }
  }
}

// Both tests come before the shot is retired, so one shot can hit a rock and the raider at once.
void player_shots_against_rocks_and_raider() {
  for (int i = 0; i < MAX_PLAYER_SHOTS; i++) {
    Shot& shot = nav.player_shots[i];
    if (shot.active != 1) continue;
    const int rock_side = collide_shot_enemies(nav.enemies, shot, NAV2_ENEMY_COUNT);
    const int raider_side = nav.gharn_active == 1 ? collide_shot_gharn(shot) : SIDE_NONE;
    if (rock_side > 0) {
      spark_at(hit_sparks, ROCK_HIT_SPARKS, shot);
      shot.active = 0;
    }
    if (raider_side > 0) {
      spark_at(shield_sparks, RAIDER_HIT_SPARKS, shot);
      play_sound(RAIDER_HIT_SOUND, box_centre_x(nav.gharn_x, nav.gharn_w));
      shot.active = 0;
    }
  }
}

// The wreck explodes, scores, and the next raider is placed at once above the screen.
void replace_destroyed_raider() {
  if (nav.gharn_hull <= 0 && nav.gharn_active != 0) run.gharn_destroyed = 1;
  if (run.gharn_destroyed != 1) return;
  burst_from_box(ship_debris, RAIDER_DEBRIS, nav.gharn_x, nav.gharn_y, nav.gharn_w, nav.gharn_h);
  play_sound(EXPLOSION_SOUND, box_centre_x(nav.gharn_x, nav.gharn_w));
  run.gharn_destroyed = 0;
  nav.gharn_active = 0;
  nav.enemies_left--;
  flight.score += RAIDER_POINTS;
  init_gharn(NEXT_RAIDER_X, NEXT_RAIDER_Y, 0);
}

// The side left for the next frame's shield flash is that of the last active enemy shot tested.
void enemy_shots_against_player() {
  for (int i = 0; i < MAX_ENEMY_SHOTS; i++) {
    Shot& shot = nav.enemy_shots[i];
    if (shot.active != 1) continue;
    run.nav2_hit_side = collide_enemy_shot_player(shot);
    if (run.nav2_hit_side > 0) {
      damage_player(run.nav2_hit_side, HIT_LASER);
      shot.active = 0;
    }
  }
}

void explode_player_ship() {
  burst_from_box(ship_debris, SHIP_EXPLOSION_PARTICLES, ship.player_x, ship.player_y, ship.player_w, ship.player_h);
  flight.game_over = 1;
  stage.nav_clock_running = 0;
  run.banner_countdown = GAME_OVER_FRAMES;
  play_sound(EXPLOSION_SOUND);
}

void end_nav(int next_state) {
  run.screen_loaded = 0;
  if (next_state == STATE_MAIN_MENU) {
    offer_flight_score();
    reset_to_main_menu();
  } else {
    run.game_state = next_state;
  }
}

void complete_nav(const char* voice) {
  progress.nav_complete = 1;
  run.banner_countdown = NAV_COMPLETE_BANNER_FRAMES;
  play_voice(voice);
}

// What differs from NAV to NAV in the stage step.

void place_ship_at_nav2_start() {
  ship.player_x = NAV2_START_X;
  ship.player_y = NAV2_START_Y;
}

void shots_against_rocks_raider_and_ship() {
  player_shots_against_rocks_and_raider();
  replace_destroyed_raider();
  enemy_shots_against_player();
}

// Checked before the count, so NAV 1 is won in its 1501st frame. A ship lost as the clock runs
// out does not win it: the game-over and NAV-complete banners would both run.
bool nav1_won() { return stage.nav_frame == NAV1_FRAMES && flight.game_over == 0 && ship.hull > 0; }
// A ship lost in the frame its last raider dies does not win the stage either.
bool nav2_won() { return nav.enemies_left == 0 && ship.hull > 0; }

void stop_nav_clock() { stage.nav_frame = NAV_FRAME_AFTER_NAV1; }
void close_raider_count() { nav.enemies_left = ENEMIES_LEFT_AFTER_NAV2; }

struct ParticleDraw {
  void (*draw)(DrawList& list);
  const ParticleSet* set;
};

constexpr int PARTICLE_SET_COUNT = 4;

struct NavRow {
  int state;
  int rock_count;
  int rocks_return_until;
  int* hit_side;         // the side the ship was hit on, flashed on its next drawing
  void (*place_ship)();  // on the NAV's first frame
  bool stage_title;      // the stage's title fades out over the NAV's first frames
  bool raider;           // raiders fly, fire and are shot down; how many are left is shown
  bool clock_wins;       // the NAV's clock counts to its win
  bool ends_stage;       // the tally shows the highscore place once the bonus is counted in
  void (*shots_hit)();   // after the ram, while the ship flies and the NAV is not won
  ParticleDraw particles[PARTICLE_SET_COUNT];  // in drawing order: the first drawn wins at a pixel
  bool (*won)();
  const char* voice;
  void (*close)();  // once won, so the rule holds only once
  int next_state;   // when the NAV-complete banner ends
};

const NavRow NAV_ROWS[] = {
    {.state = STATE_NAV1,
     .rock_count = NAV1_ENEMY_COUNT,
     .rocks_return_until = NAV1_RETURN_LIMIT,
     .hit_side = &run.nav1_hit_side,
     .place_ship = init_player_ship,
     .stage_title = true,
     .raider = false,
     .clock_wins = true,
     .ends_stage = false,
     .shots_hit = player_shots_against_rocks,
     .particles = {{draw_ship_debris, &ship_debris},
                   {draw_shield_sparks, &shield_sparks},
                   {draw_hit_sparks, &hit_sparks},
                   {draw_rock_debris, &rock_debris}},
     .won = nav1_won,
     .voice = NAV_COMPLETED_SOUND,
     .close = stop_nav_clock,
     .next_state = STATE_NAV2},
    {.state = STATE_NAV2,
     .rock_count = NAV2_ENEMY_COUNT,
     .rocks_return_until = NAV2_RETURN_LIMIT,
     .hit_side = &run.nav2_hit_side,
     .place_ship = place_ship_at_nav2_start,
     .stage_title = false,
     .raider = true,
     .clock_wins = false,
     .ends_stage = true,
     .shots_hit = shots_against_rocks_raider_and_ship,
     .particles = {{draw_shield_sparks, &shield_sparks},
                   {draw_hit_sparks, &hit_sparks},
                   {draw_rock_debris, &rock_debris},
                   {draw_ship_debris, &ship_debris}},
     .won = nav2_won,
     .voice = STAGE_COMPLETED_SOUND,
     .close = close_raider_count,
     .next_state = STATE_MAIN_MENU},
};

const NavRow& nav_row(int nav_state) { return nav_state == STATE_NAV2 ? NAV_ROWS[1] : NAV_ROWS[0]; }

// The parts of the stage step, in its order. The order interleaves changing the game and drawing
// it on purpose: the first drawn wins at a pixel, and each value is drawn as the order finds it,
// before or after its change (the cockpit before it slides, the ship after it steers, the rocks
// before they fall, sparks of this frame's hits in this frame, the stars after they move).

void draw_cockpit(const NavRow&, DrawList& list) { draw_hud(list); }

void slide_cockpit(const NavRow&) { advance_hud(); }

void draw_raiders_left(const NavRow& row, DrawList& list) {
  if (row.raider && nav.enemies_left > 0) {
    show_number_text(list, ENEMIES_LEFT_TEXT, "Enemies left to destroy in this NAV: %d", nav.enemies_left);
  }
}

void place_ship_on_first_frame(const NavRow& row) {
  if (progress.flight_initialised != 0) return;
  row.place_ship();
  progress.flight_initialised = 1;
}

// A flight flown with an assist is not entered: a notice says so where its place would be told.
void draw_game_over_place(const NavRow&, DrawList& list) {
  if (flight.game_over != 1) return;
  if (flight.assists.any()) {
    draw_assisted_notice(list, AssistedNoticePlace::GAME_OVER);
  } else {
    show_highscore_place(list, GAME_OVER_PLACE_TEXT);
  }
}

void steer_ship(const NavRow&) { steer_player(); }

void fly_raider(const NavRow& row) {
  if (row.raider && flight.game_over == 0 && nav.gharn_active == 1 && progress.nav_complete == 0) move_gharn();
}

void run_lost_ship(const NavRow&) {
  if (ship.hull <= 0) run_game_over();
}

void draw_game_over(const NavRow&, DrawList& list) {
  if (ship.hull <= 0) draw_game_over_banner(list);
}

void draw_nav_complete(const NavRow&, DrawList& list) {
  if (progress.nav_complete == 1) draw_nav_complete_banner(list);
}

void fly_out_of_won_nav(const NavRow& row) {
  if (progress.nav_complete == 1) run_nav_complete_banner(row.next_state);
}

void draw_ship(const NavRow& row, DrawList& list) {
  if (flight.game_over == 0) draw_player_ship(list, *row.hit_side);
}

void keep_ship_flash(const NavRow& row) {
  if (flight.game_over == 0) keep_shield_flash(*row.hit_side);
}

void draw_stage_title(const NavRow& row, DrawList& list) {
  if (row.stage_title && stage.stage_title_fade > 0) draw_stage_banner(list, stage.stage_title_fade);
}

void draw_raider(const NavRow& row, DrawList& list) {
  if (row.raider && nav.gharn_active == 1) draw_gharn(list);
}

void draw_rocks_and_shots(const NavRow& row, DrawList& list) {
  draw_enemies(list, row.rock_count);
  draw_shots(list);
}

void draw_tally(const NavRow&, DrawList& list) {
  if (progress.nav_complete == 1) show_bonus_tally(list);
}

void award_bonus(const NavRow&) {
  if (progress.nav_complete == 1) award_nav_bonus();
}

void fade_stage_title(const NavRow& row) {
  if (row.stage_title && stage.stage_title_fade > 0) stage.stage_title_fade -= STAGE_TITLE_FADE_STEP;
}

// Once the bonus is counted into the score; a notice instead for a flight flown with an assist.
void draw_stage_end_place(const NavRow& row, DrawList& list) {
  if (!row.ends_stage || progress.nav_complete != 1 || progress.bonus_countdown != 0) return;
  if (flight.assists.any()) {
    draw_assisted_notice(list, AssistedNoticePlace::STAGE_END);
  } else {
    show_highscore_place(list, STAGE_END_PLACE_TEXT);
  }
}

void move_rocks_and_shots(const NavRow& row) {
  if (progress.nav_complete == 0) update_enemies(row.rock_count, row.rocks_return_until);
  update_shots();
}

void recharge_ship(const NavRow&) {
  recharge_shields();
  recharge_gun_energy(GUN_ENERGY_REFILL);
}

void collide(const NavRow& row) {
  if (flight.game_over != 0 || progress.nav_complete != 0) return;
  ram_rocks(*row.hit_side, row.rock_count);
  row.shots_hit();
}

void draw_particle_sets(const NavRow& row, DrawList& list) {
  for (const ParticleDraw& particles : row.particles) particles.draw(list);
}

void move_particle_sets(const NavRow& row) {
  for (const ParticleDraw& particles : row.particles) move_particles(*particles.set);
}

void complete_won_nav(const NavRow& row) {
  if (!row.won()) return;
  complete_nav(row.voice);
  row.close();
}

void count_nav_clock(const NavRow& row) {
  if (row.clock_wins && progress.nav_complete == 0 && stage.nav_clock_running == 1) stage.nav_frame++;
}

void transfer_bonus(const NavRow&) { transfer_nav_bonus(); }

void move_stars(const NavRow&) { move_starfield(1); }

void draw_stars(const NavRow&, DrawList& list) { draw_starfield(list); }

// A part changes the game or draws it (reads the state and adds to the list), never both.
struct StagePart {
  void (*change)(const NavRow& row);
  void (*draw)(const NavRow& row, DrawList& list);
};
constexpr StagePart changes(void (*change)(const NavRow&)) { return {change, nullptr}; }
constexpr StagePart draws(void (*draw)(const NavRow&, DrawList&)) { return {nullptr, draw}; }

constexpr StagePart STAGE_STEP[] = {
    draws(draw_cockpit),
    changes(slide_cockpit),
    draws(draw_raiders_left),
    changes(place_ship_on_first_frame),
    draws(draw_game_over_place),
    changes(steer_ship),
    changes(fly_raider),
    changes(run_lost_ship),
    draws(draw_game_over),
    draws(draw_nav_complete),
    changes(fly_out_of_won_nav),
    draws(draw_ship),
    changes(keep_ship_flash),
    draws(draw_stage_title),
    draws(draw_raider),
    draws(draw_rocks_and_shots),
    draws(draw_tally),
    changes(award_bonus),
    changes(fade_stage_title),
    draws(draw_stage_end_place),
    changes(move_rocks_and_shots),
    changes(recharge_ship),
    changes(collide),
    draws(draw_particle_sets),
    changes(move_particle_sets),
    changes(complete_won_nav),
    changes(count_nav_clock),
    changes(transfer_bonus),
    changes(move_stars),
    draws(draw_stars),
};

}  // namespace

// The flight runs on under the banner: rocks, shots and particles keep moving, and the raider,
// no longer steered, sinks off the bottom of the screen.
void run_game_over() {
  if (flight.game_over == 0) explode_player_ship();
  nav.gharn_y -= nav.gharn_speed / GHARN_SINK_DIVISOR;
  run.banner_countdown -= 1;
  if (run.banner_countdown <= 0) end_game_over();
}

bool game_over_countdown_running() {
  return flight.game_over == 1 && (in_flight(run.game_state) || run.game_state == STATE_QUIT_PROMPT);
}

void end_game_over() {
  if (flight.score > 0) offer_flight_score();
  reset_to_main_menu();
}

// The finished stage offers its score to the table whatever it is, 0 included.
void run_nav_complete_banner(int next_state) {
  ship.player_y += BANNER_SHIP_CLIMB;
  flight.hud_offset += BANNER_HUD_SLIDE;
  run.banner_countdown -= 1;
  if (run.banner_countdown <= 0) end_nav(next_state);
}

double nav_accuracy() {
  const int fired = progress.shots_hit + progress.shots_missed;
  if (fired == 0) return 0.0;
  return static_cast<double>(progress.shots_hit) / fired * 100.0;
}

void run_stage_step(int nav_state, DrawList* list) {
  const NavRow& row = nav_row(nav_state);
  for (const StagePart& part : STAGE_STEP) {
    if (part.change) {
      part.change(row);
    } else if (list) {
      part.draw(row, *list);
    }
  }
}
