// Each tick's picture as a list, without GL: an object keeps its tag from tick to tick and its
// item moves as the object does; a list tells whether it carries on the tick before it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/stage_loop.h"
#include "flight/stage_scripts.h"
#include "flight_fixture.h"
#include "media/draw_list.h"
#include "media/starfield.h"
#include "shell/controls.h"
#include "shell/tick.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::ship;

namespace {

class DrawListTest : public FlightTest {};

// The first place of the item an object is drawn as: a quad's first corner, or the point of a
// points item; fails unless exactly one item carries the tag.
DrawPoint place_of(const DrawList& list, DrawTag tag, int point) {
  const DrawItem* found = nullptr;
  for (const DrawItem& item : list.items) {
    if (!(item.tag == tag)) continue;
    EXPECT_EQ(found, nullptr) << "a second item with the tag";
    found = &item;
  }
  if (found == nullptr) {
    ADD_FAILURE() << "no item with the tag";
    return {};
  }
  if (found->kind == DrawKind::QUAD) return {found->corners[0].x, found->corners[0].y};
  return list.points_of(*found)[point];
}

struct Motion {
  const char* what;
  DrawTag tag;
  int point;
  DrawPoint first, second;  // drawn in two ticks one after the other
};

// A NAV 2 in play, every object set where its next two ticks are known: each is drawn where the
// step's order finds it (a rock or a shot before it moves, the ship after it steers, the raider
// after it flies, a star after it falls).
TEST_F(DrawListTest, AnObjectKeepsItsTagFromTickToTickAndItsItemMovesAsItDoes) {
  run.game_state = STATE_NAV2;
  run.selected_ship = SHIP_SARUNE;  // steers 0.02 a frame
  init_player_ship();
  setup_nav2();
  progress.flight_initialised = 1;
  place_ship(0.3, 0.3);
  flight.steer_x = STEER_X_RIGHT;
  nav.enemies[3] = SpaceObject{0.05, 0.6, 0.05, 64, 64, 100, 100, 100, 4, 1};
  nav.player_shots[3] = Shot{0.6, 0.2, 0.001, 0.04, 4, 8, 20, 517, 1};
  nav.enemy_shots[12] = Shot{0.1, 0.7, -0.003, -0.02, 8, 8, 30, 519, 1};
  nav.gharn_x = 0.4;
  nav.gharn_y = 0.8;
  nav.gharn_speed = 0.01;
  run.gharn_heading_left = 0;
  lay_out_stars();
  stars[5] = {0.5, 0.5, 0.5};  // falls 0.01 a frame

  DrawList lists[2];
  for (DrawList& list : lists) run_stage_step(STATE_NAV2, &list);

  const Motion motions[] = {
      {"rock 3", {DrawObject::ROCK, 3}, 0, {0.05, 0.6}, {0.05, 0.55}},
      {"player shot 3", {DrawObject::PLAYER_SHOT, 3}, 0, {0.6, 0.2}, {0.601, 0.24}},
      {"enemy shot 12", {DrawObject::ENEMY_SHOT, 12}, 0, {0.1, 0.7}, {0.097, 0.68}},
      {"the raider", {DrawObject::RAIDER}, 0, {0.41, 0.8}, {0.42, 0.8}},
      {"the ship", {DrawObject::SHIP}, 0, {0.32, 0.3}, {0.34, 0.3}},
      {"the HUD frame sliding in", {DrawObject::HUD_FRAME}, 0, {1.1, 0.0}, {1.09, 0.0}},
      {"star 5", {DrawObject::STARS}, 5, {0.5, 0.49}, {0.5, 0.48}},
  };
  for (const Motion& m : motions) {
    SCOPED_TRACE(m.what);
    const DrawPoint first = place_of(lists[0], m.tag, m.point);
    const DrawPoint second = place_of(lists[1], m.tag, m.point);
    // Stars are drawn at single precision.
    EXPECT_NEAR(first.x, m.first.x, 1e-7);
    EXPECT_NEAR(first.y, m.first.y, 1e-7);
    EXPECT_NEAR(second.x, m.second.x, 1e-7);
    EXPECT_NEAR(second.y, m.second.y, 1e-7);
  }
}

// Blending two ticks makes sense only within one scene: not across a screen entered (a NAV set
// up) or a change of screen.
TEST_F(DrawListTest, AListCarriesOnTheTickBeforeOnlyOnTheSameScreenWithNoEntry) {
  run.game_state = STATE_NAV1;
  run.screen_loaded = 0;
  struct Tick {
    const char* what;
    Key key;  // pressed before the tick
    bool continues;
  };
  const Tick ticks[] = {
      {"NAV 1 set up", Key::NONE, false},     {"NAV 1 flown", Key::NONE, true},
      {"the quit prompt opened", Key::ESC, false}, {"the quit prompt held", Key::NONE, true},
      {"NAV 1 resumed", Key::N, false},        {"NAV 1 flown on", Key::NONE, true},
  };
  DrawList list;
  for (const Tick& tick : ticks) {
    if (tick.key != Key::NONE) {
      control_key(tick.key, true);
      control_key(tick.key, false);
    }
    list.clear();
    run_tick(&list);
    EXPECT_EQ(list.continues, tick.continues) << tick.what;
  }
}

}  // namespace
