/*
 * Folds the flight's state into 32-bit numbers that a replay holds and a playback can work out
 * again. Checksum is the running hash, and the add_ helpers feed it from the live globals:
 * flight_checksum takes a fixed selection, whole_flight_checksum a wider one. CommandTrail hashes
 * the moves on their own, and flight_check joins the two numbers. The order of the adds and the
 * width of each field shape the result, so changing either gives another number for the same
 * flight.
 */
#include "state/checksum.h"

#include <cstring>

#include "media/random.h"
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

// FNV-1a over each value's bytes, field by field: no padding byte is read.
class Checksum {
 public:
  Checksum() = default;
  // Starting from an earlier value() carries that hash on as if it had never stopped; CommandTrail
  // and flight_check rely on this.
  explicit Checksum(std::uint32_t from) : hash_(from) {}
  // Pass single values: a struct would bring in its padding, a pointer its address. Where doubles
  // align to 8, a SpaceObject has 60 bytes of values in 64, so 4 bytes would be arbitrary.
  template <typename T>
  Checksum& add(const T& value) {
    unsigned char bytes[sizeof value];
    std::memcpy(bytes, &value, sizeof value);
    for (const unsigned char byte : bytes) hash_ = (hash_ ^ byte) * PRIME;
    return *this;
  }
  std::uint32_t value() const { return hash_; }

 private:
  static constexpr std::uint32_t OFFSET_BASIS = 2166136261u;
  static constexpr std::uint32_t PRIME = 16777619u;
  std::uint32_t hash_ = OFFSET_BASIS;
};

// Only flight_checksum uses this shorter list and add_shot's; a field added to either would change
// its frozen result.
void add_rock(Checksum& sum, const SpaceObject& rock) {
  sum.add(rock.active).add(rock.x).add(rock.y).add(rock.speed).add(rock.hit_points).add(rock.texture);
}

void add_shot(Checksum& sum, const Shot& shot) {
  sum.add(shot.active).add(shot.x).add(shot.y).add(shot.dx).add(shot.dy).add(shot.damage);
}

void add_whole_rock(Checksum& sum, const SpaceObject& rock) {
  sum.add(rock.x).add(rock.y).add(rock.speed).add(rock.w).add(rock.h).add(rock.max_hit_points).add(rock.hit_points);
  sum.add(rock.points).add(rock.texture).add(rock.active);
}

void add_whole_shot(Checksum& sum, const Shot& shot) {
  sum.add(shot.x).add(shot.y).add(shot.dx).add(shot.dy).add(shot.w).add(shot.h).add(shot.damage).add(shot.texture);
  sum.add(shot.active);
}

// Run also holds last_frame_time, a clock reading, and profile_name, a pointer, which can differ
// between a flight and its playback, so the values are picked one by one.
void add_run(Checksum& sum) {
  sum.add(run.game_state).add(run.screen_loaded).add(run.resume_state).add(run.selected_ship);
  sum.add(run.nav1_hit_side).add(run.nav2_hit_side).add(run.shield_flash_side).add(run.gharn_heading_left);
  sum.add(run.gharn_fire_counter).add(run.hit_spark_ring).add(run.shield_spark_ring).add(run.rock_explosion_ring);
  sum.add(run.ship_explosion_ring).add(run.banner_countdown).add(run.gharn_destroyed);
}

// The message's text is left out: it tells the player's own sound settings.
void add_flight(Checksum& sum) {
  sum.add(flight.score).add(flight.game_over).add(flight.gun_mode).add(flight.steer_x).add(flight.steer_y);
  sum.add(flight.flight_message_timer).add(flight.hud_offset).add(flight.shots_fired).add(flight.hits);
  sum.add(flight.assists.hold_to_fire).add(flight.assists.game_speed);
}

void add_nav(Checksum& sum) {
  // All 8 slots are folded even in NAV 2, which uses 4, so the unused ones must match in a
  // playback too.
  for (const SpaceObject& rock : nav.enemies) add_whole_rock(sum, rock);
  for (const Shot& shot : nav.player_shots) add_whole_shot(sum, shot);
  for (const Shot& shot : nav.enemy_shots) add_whole_shot(sum, shot);
  sum.add(nav.gharn_x).add(nav.gharn_y).add(nav.gharn_speed).add(nav.gharn_w).add(nav.gharn_h).add(nav.gharn_hull_max);
  sum.add(nav.gharn_hull).add(nav.gharn_active).add(nav.gharn_gun).add(nav.enemies_left);
}

void add_ship(Checksum& sum) {
  sum.add(ship.player_x).add(ship.player_y).add(ship.player_speed).add(ship.player_w).add(ship.player_h);
  for (const int most : ship.shield_max) sum.add(most);
  for (const double shield : ship.shield) sum.add(shield);
  sum.add(ship.hull_max).add(ship.hull).add(ship.gun_energy_max).add(ship.gun_energy);
}

}  // namespace

std::uint32_t flight_checksum() {
  Checksum sum;
  sum.add(run.game_state).add(run.resume_state).add(run.selected_ship).add(game_rand_state());
  sum.add(flight.score).add(flight.game_over).add(flight.gun_mode).add(flight.steer_x).add(flight.steer_y);
  sum.add(ship.player_x).add(ship.player_y).add(ship.hull).add(ship.gun_energy);
  for (const double shield : ship.shield) sum.add(shield);
  for (const SpaceObject& rock : nav.enemies) add_rock(sum, rock);
  for (const Shot& shot : nav.player_shots) add_shot(sum, shot);
  for (const Shot& shot : nav.enemy_shots) add_shot(sum, shot);
  sum.add(nav.gharn_active).add(nav.gharn_x).add(nav.gharn_y).add(nav.gharn_hull).add(nav.enemies_left);
  sum.add(run.gharn_heading_left).add(run.gharn_fire_counter).add(run.banner_countdown);
  sum.add(stage.nav_frame).add(progress.nav_complete).add(progress.shots_hit).add(progress.shots_missed);
  sum.add(progress.bonus_countdown);
  return sum.value();
}

void CommandTrail::add(std::uint32_t frame, const Move& move) {
  // The old value seeds the hash, so the result depends on the earlier moves and their order.
  value_ = Checksum(value_).add(frame).add(move.action).add(move.down).value();
}

std::uint32_t whole_flight_checksum() {
  Checksum sum;
  sum.add(game_rand_state());
  add_run(sum);
  add_flight(sum);
  sum.add(stage.nav_frame).add(stage.nav_clock_running).add(stage.stage_title_fade);
  add_nav(sum);
  sum.add(progress.flight_initialised).add(progress.nav_complete).add(progress.shots_hit).add(progress.shots_missed);
  sum.add(progress.bonus_countdown).add(progress.bonus_awarded);
  add_ship(sum);
  return sum.value();
}

// The parameter hides vya::flight here. Each round of the hash can be undone (an xor, then a
// product with an odd number), so with the same commands two different flight sums cannot give the
// same check.
std::uint32_t flight_check(std::uint32_t flight, const CommandTrail& commands) {
  return Checksum(flight).add(commands.value()).value();
}
