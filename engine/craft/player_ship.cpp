/*
 * Sets up, steers and draws the player's fighter. The selected ship type picks a column in the
 * tables below; init_player_ship copies its values into the shared ship state, which steering,
 * damage and the guns then change. Drawing adds a glow on a side hit in this frame or the last
 * one, which works only if keep_shield_flash stores the side after draw_player_ship has used the
 * old one.
 */
#include "craft/player_ship.h"

#include "media/asset_names.h"
#include "state/run.h"
#include "state/ship.h"

using vya::run;
using vya::ship;

// The tables share one index, and the first three types trade speed for strength: 0.02 with a hull
// of 80 against 0.01 with a hull of 160.
const double SHIP_SPEED[SHIP_TYPE_COUNT] = {0.02, 0.015, 0.01, 0.0};
// Points for each side, not for the whole ship.
const int SHIP_SHIELD[SHIP_TYPE_COUNT] = {200, 220, 280, 0};
// The raider's hull comes from this table too, through init_gharn.
const int SHIP_HULL[SHIP_TYPE_COUNT] = {80, 100, 160, 150};
const int SHIP_GUN_ENERGY[SHIP_TYPE_COUNT] = {100, 150, 200, 0};
const Colour SHIP_TINT[SHIP_TYPE_COUNT] = {{0.7f, 1.0f, 0.7f}, {0.9f, 0.7f, 0.1f}, {1.0f, 0.4f, 0.4f}, {1.0f, 1.0f, 1.0f}};

namespace {

// Where a flight starts and where steering keeps the ship's lower left corner. The HUD frame
// covers the screen right of PLAYFIELD_RIGHT.
constexpr double PLAYER_START_X = 0.4;
// The same as STEER_MIN_Y, so a flight starts at the lowest height steering allows.
constexpr double PLAYER_START_Y = 0.05;
// Equal to HUD_FRAME_LEFT in hud_layout.h; if one moves, the other must follow or the ship slides
// under the frame.
constexpr double PLAYFIELD_RIGHT = 0.84;
constexpr double STEER_MIN_X = 0.0;
// As high as one KNOCK_BACK. A front ram at this height puts the ship at 0, which is not yet below
// the screen; a second one before it climbs loses it.
constexpr double STEER_MIN_Y = 0.05;
constexpr double STEER_MAX_Y = 0.7;
constexpr double PLAYER_SIZE_PX = 48.0;

constexpr Colour SHIELD_FLASH_COLOUR = {0.7f, 0.7f, 1.0f};
constexpr double FRONT_FLASH_DEPTH = 0.03;
constexpr double SIDE_FLASH_DEPTH = 0.02;

// Steering limits the left corner, so the ship's width comes off to let its right edge stop at
// 0.84.
double steer_max_x() { return PLAYFIELD_RIGHT - ship.player_w / SCREEN_W_PX; }

void add_glow(DrawList& list, int side, const QuadVertex (&corners)[4]) {
  add_picture(list, {DrawObject::SHIP, side}, TEX_SHIELD_GLOW, SHIELD_FLASH_COLOUR, corners);
}

// The glow along one side of the ship; the left and right glows are the picture turned a quarter.
void draw_shield_flash(DrawList& list, int side, double right, double top) {
  // Each glow starts on the ship's edge and reaches outward. A side code that is none of the four
  // draws nothing.
  const double x = ship.player_x, y = ship.player_y;
  switch (side) {
    case SIDE_FRONT:
      add_glow(list, side,
               {{x, top, 0, 0}, {right, top, 1, 0}, {right, top + FRONT_FLASH_DEPTH, 1, 1},
                {x, top + FRONT_FLASH_DEPTH, 0, 1}});
      break;
    case SIDE_REAR:
      add_glow(list, side,
               {{x, y, 0, 0}, {right, y, 1, 0}, {right, y - SIDE_FLASH_DEPTH, 1, 1}, {x, y - SIDE_FLASH_DEPTH, 0, 1}});
      break;
    case SIDE_LEFT:
      // The picture's first coordinate runs up the ship's side and its second away from it, which
      // makes the quarter turn.
      add_glow(list, side,
               {{x, y, 0, 0}, {x - SIDE_FLASH_DEPTH, y, 0, 1}, {x - SIDE_FLASH_DEPTH, top, 1, 1}, {x, top, 1, 0}});
      break;
    case SIDE_RIGHT:
      add_glow(list, side,
               {{right, y, 0, 0}, {right + SIDE_FLASH_DEPTH, y, 0, 1}, {right + SIDE_FLASH_DEPTH, top, 1, 1},
                {right, top, 1, 0}});
      break;
  }
}

}  // namespace

// Code that indexes a table by the player's type goes through here, so a bad selection gives
// SHIP_SARUNE instead of a read outside the table.
int player_ship_type() {
  return run.selected_ship >= 0 && run.selected_ship < PLAYER_SHIP_TYPE_COUNT ? run.selected_ship : SHIP_SARUNE;
}

void init_player_ship() {
  const int t = player_ship_type();
  // Built apart and assigned whole, so nothing of the last flight's ship is left. The designated
  // initialisers must keep the order of the struct's members.
  vya::PlayerShip fresh{.player_x = PLAYER_START_X,
                        .player_y = PLAYER_START_Y,
                        .player_speed = SHIP_SPEED[t],
                        .player_w = PLAYER_SIZE_PX,
                        .player_h = PLAYER_SIZE_PX,
                        .hull_max = SHIP_HULL[t],
                        .hull = SHIP_HULL[t],
                        .gun_energy_max = SHIP_GUN_ENERGY[t],
                        .gun_energy = static_cast<double>(SHIP_GUN_ENERGY[t])};
  // Every side starts full, with the same maximum.
  for (int k = 0; k < SIDE_COUNT; ++k) {
    fresh.shield_max[k] = SHIP_SHIELD[t];
    fresh.shield[k] = SHIP_SHIELD[t];
  }
  ship = fresh;
}

// One direction per call, so a diagonal takes two. Each case checks only the limit it moves
// towards, and another code does nothing.
void move_player_ship(int direction) {
  switch (direction) {
    case STEER_UP:
      ship.player_y += ship.player_speed;
      if (ship.player_y > STEER_MAX_Y) ship.player_y = STEER_MAX_Y;
      break;
    case STEER_DOWN:
      ship.player_y -= ship.player_speed;
      // This also lifts a ship that a ram pushed below the limit: steering down from 0 puts it at
      // 0.05.
      if (ship.player_y < STEER_MIN_Y) ship.player_y = STEER_MIN_Y;
      break;
    case STEER_LEFT:
      ship.player_x -= ship.player_speed;
      if (ship.player_x < STEER_MIN_X) ship.player_x = STEER_MIN_X;
      break;
    case STEER_RIGHT:
      ship.player_x += ship.player_speed;
      if (ship.player_x > steer_max_x()) ship.player_x = steer_max_x();
      break;
  }
}

// A side flashes in the frame its contact is passed and in the frame after.
void draw_player_ship(DrawList& list, int hit_side) {
  const int t = player_ship_type();
  const double right = ship.player_x + ship.player_w / SCREEN_W_PX;
  const double top = ship.player_y + ship.player_h / SCREEN_H_PX;
  add_picture(list, {DrawObject::SHIP}, TEX_FIGHTER_0 + t, SHIP_TINT[t], {ship.player_x, ship.player_y, right, top});
  // Starts at side code 1, so a hit_side of 0 matches nothing. If this frame's side and the stored
  // one differ, both glow; if they are the same, the glow is drawn once.
  for (int side = SIDE_FRONT; side <= SIDE_RIGHT; ++side) {
    if (hit_side == side || run.shield_flash_side == side) draw_shield_flash(list, side, right, top);
  }
}

// Pass 0 when nothing was hit, otherwise the old side goes on glowing.
void keep_shield_flash(int hit_side) { run.shield_flash_side = hit_side; }
