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

void add_rock(Checksum& sum, const SpaceObject& rock) {
  sum.add(rock.active).add(rock.x).add(rock.y).add(rock.speed).add(rock.hit_points).add(rock.texture);
}

void add_shot(Checksum& sum, const Shot& shot) {
  sum.add(shot.active).add(shot.x).add(shot.y).add(shot.dx).add(shot.dy).add(shot.damage);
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
