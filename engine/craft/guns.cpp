/*
 * Turns the player's fire press, or another ship's volley, into shots, and refills gun energy and
 * shields frame by frame. fire_guns pays for the volley first, then sends one or two gun types
 * through fire_gun_pair, which looks for a free slot for each shot and fills it with spawn_shot. A
 * slot belongs to a shot as long as its active flag is not 0. The two refills form a chain: the
 * hull limits the gun energy, and the gun energy sets how fast the shields recover.
 */
#include "craft/guns.h"

#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "state/ship.h"
#include "state/world.h"

using vya::flight;
using vya::nav;
using vya::ship;

// HIT_POINTS in damage.cpp copies these costs, so a change here also changes what an enemy shot
// takes from the player.
const int GUN_ENERGY_COST[GUN_TYPE_COUNT] = {10, 15, 20};
const double GUN_SHOT_SPEED[GUN_TYPE_COUNT] = {0.04, 0.03, 0.02};
const double GUN_SHOT_SPREAD[GUN_TYPE_COUNT] = {0.0, 0.001, 0.003};
const int GUN_SHOT_W[GUN_TYPE_COUNT] = {4, 8, 8};
const int GUN_SHOT_H[GUN_TYPE_COUNT] = {8, 8, 8};
const int GUN_SHOT_DAMAGE[GUN_TYPE_COUNT] = {20, 25, 30};
const int GUN_SHOT_TEXTURE[GUN_TYPE_COUNT] = {TEX_GUN_LASER, TEX_GUN_ION, TEX_GUN_NEUTRON};
const char* const GUN_SOUND[GUN_TYPE_COUNT] = {LASER_SOUND, ION_SOUND, NEUTRON_SOUND};

namespace {

constexpr int NO_GUN = -1;

// The pairs a mode fires, in order, and the one sound of the volley.
struct GunModeInfo {
  int first_gun;
  int second_gun;
  const char* sound;
};
// Indexed by flight.gun_mode. The HUD's gun line tables use the same numbers, so a new mode needs
// a row here and an entry in both of them.
constexpr GunModeInfo GUN_MODES[GUN_MODE_COUNT] = {
    {GUN_LASER, NO_GUN, LASER_SOUND},
    {GUN_ION, NO_GUN, ION_SOUND},
    {GUN_NEUTRON, NO_GUN, NEUTRON_SOUND},
    {GUN_LASER, GUN_ION, LASER_ION_SOUND},
    {GUN_LASER, GUN_NEUTRON, LASER_NEUTRON_SOUND},
};

constexpr double LEFT_MOUNT = 0.15;
constexpr double RIGHT_MOUNT = 0.75;

// Shield refill per frame by the truncated percentage of gun energy: the first row reached wins.
struct ShieldRate {
  int min_percent;
  double rate;
};
// The bounds must fall from row to row: with 25 first, a full ship would refill at 0.03 instead of
// 0.05.
constexpr ShieldRate SHIELD_RATES[] = {{75, 0.05}, {50, 0.04}, {25, 0.03}};
constexpr double SHIELD_RATE_DRAINED = 0.0;

bool valid_mode(int mode) { return mode >= 0 && mode < GUN_MODE_COUNT; }

// Any code but PLAYER_SHOT_LIST means the enemy list here; spawn_shot is the one that turns an
// unknown list away.
Shot* shot_list(int list) { return list == PLAYER_SHOT_LIST ? nav.player_shots : nav.enemy_shots; }
int shot_list_size(int list) { return list == PLAYER_SHOT_LIST ? MAX_PLAYER_SHOTS : MAX_ENEMY_SHOTS; }

void fire_shot(int list, int gun, double x, double y, double dx) {
  const int slot = free_shot_slot(shot_list(list), shot_list_size(list));
  if (slot < 0) return;
  spawn_shot(list, slot, x, y, dx, GUN_SHOT_SPEED[gun], GUN_SHOT_W[gun], GUN_SHOT_H[gun], GUN_SHOT_TEXTURE[gun],
             GUN_SHOT_DAMAGE[gun]);
}

double shield_rate() {
  // Truncation favours the lower row: 74.9 percent counts as 74 and gives 0.04, not 0.05. A ship
  // without gun energy counts as 0 percent, which also avoids a division by zero.
  const int percent = ship.gun_energy_max > 0 ? static_cast<int>(ship.gun_energy / ship.gun_energy_max * 100.0) : 0;
  for (const ShieldRate& row : SHIELD_RATES) {
    if (percent >= row.min_percent) return row.rate;
  }
  return SHIELD_RATE_DRAINED;
}

}  // namespace

int gun_mode_cost(int mode) {
  if (!valid_mode(mode)) return 0;
  const GunModeInfo& m = GUN_MODES[mode];
  // The laser and neutron mode costs 10 + 20 = 30.
  return GUN_ENERGY_COST[m.first_gun] + (m.second_gun == NO_GUN ? 0 : GUN_ENERGY_COST[m.second_gun]);
}

void fire_gun_pair(int list, int gun, double ship_x, double ship_w, double y) {
  if (gun < 0 || gun >= GUN_TYPE_COUNT) return;
  // The width is in pixels but positions are fractions of the screen, so it is converted before
  // the mounts are placed.
  const double wu = ship_w / SCREEN_W_PX;
  fire_shot(list, gun, ship_x + wu * LEFT_MOUNT, y, -GUN_SHOT_SPREAD[gun]);
  fire_shot(list, gun, ship_x + wu * RIGHT_MOUNT, y, GUN_SHOT_SPREAD[gun]);
}

// Energy short or ship lost: the press is lost without a sound.
void fire_guns() {
  if (flight.game_over != 0 || !valid_mode(flight.gun_mode)) return;
  const int cost = gun_mode_cost(flight.gun_mode);
  if (ship.gun_energy < cost) return;
  // Paid before any slot is looked for: a volley that finds the list full still costs its energy
  // and makes its sound.
  ship.gun_energy -= cost;
  const GunModeInfo& m = GUN_MODES[flight.gun_mode];
  play_sound(m.sound);
  const double top = ship.player_y + ship.player_h / SCREEN_H_PX;
  fire_gun_pair(PLAYER_SHOT_LIST, m.first_gun, ship.player_x, ship.player_w, top);
  if (m.second_gun != NO_GUN) fire_gun_pair(PLAYER_SHOT_LIST, m.second_gun, ship.player_x, ship.player_w, top);
}

// The cap shrinks with the hull: energy above it is lost at once.
void recharge_gun_energy(double rate) {
  // The cast matters: dividing the integers would give 0 for a damaged hull and empty the guns.
  const double ratio = ship.hull_max > 0 ? static_cast<double>(ship.hull) / ship.hull_max : 0.0;
  if (ship.gun_energy < ship.gun_energy_max) ship.gun_energy += rate;
  // With 40 of 80 hull points and a maximum of 100, energy stops at 50. The cap comes after the
  // refill, so the rate cannot lift energy past it.
  if (ship.gun_energy > ship.gun_energy_max * ratio) ship.gun_energy = ship.gun_energy_max * ratio;
  // A last hit can take the hull below 0, which makes the cap negative too.
  if (ship.gun_energy < 0) ship.gun_energy = 0;
}

// Firing often slows the shields: below a quarter of the gun energy they do not recover.
void recharge_shields() {
  const double rate = shield_rate();
  for (int k = 0; k < SIDE_COUNT; ++k) {
    // A broken shield starts from -1, so at 0.05 a frame it needs about 20 frames to hold again,
    // and at 0.03 about 34.
    if (ship.shield_max[k] > ship.shield[k]) ship.shield[k] += rate;
  }
  for (int k = 0; k < SIDE_COUNT; ++k) {
    // Trims the last step, which can overshoot the maximum by a fraction of the rate.
    if (ship.shield[k] > ship.shield_max[k]) ship.shield[k] = ship.shield_max[k];
  }
}

void spawn_shot(int list, int slot, double x, double y, double dx, double dy, double w, double h,
                double texture, int damage) {
  Shot* shots;
  if (list == PLAYER_SHOT_LIST && slot >= 0 && slot < MAX_PLAYER_SHOTS) {
    shots = nav.player_shots;
    // Counts shots, not volleys: a single-gun mode adds 2 when both slots are free, a double one
    // up to 4.
    flight.shots_fired++;
  } else if (list == ENEMY_SHOT_LIST && slot >= 0 && slot < MAX_ENEMY_SHOTS) {
    shots = nav.enemy_shots;
    dy = -dy;  // callers give enemy shots a positive step; they fall
  } else {
    return;
  }
  Shot& shot = shots[slot];
  shot.x = x;
  shot.y = y;
  shot.dx = dx;
  shot.dy = dy;
  shot.w = w;
  shot.h = h;
  shot.texture = static_cast<int>(texture);
  // From here free_shot_slot passes over this slot until the flag is 0 again.
  shot.active = 1;
  shot.damage = damage;
}

int free_shot_slot(const Shot* list, int count) {
  for (int i = 0; i < count; i++) {
    if (list[i].active == 0) return i;
  }
  return -1;
}
