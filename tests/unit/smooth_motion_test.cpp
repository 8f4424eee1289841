// Smooth motion's pictures between two ticks, on the lists, without GL: what moved by the rules is
// drawn part of the way along its move, everything else as the newer tick has it, and nothing is
// blended across a change of scene.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "craft/hud.h"
#include "flight/stage_scripts.h"
#include "flight/tick_moves.h"
#include "flight_fixture.h"
#include "media/blend.h"
#include "media/draw_list.h"
#include "media/starfield.h"
#include "shell/controls.h"
#include "shell/presentation.h"
#include "shell/tick.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;

namespace {

constexpr std::int64_t TICK_US = 40000;

// The one item with the tag; null when there is none, a failure when there are more.
const DrawItem* item_of(const DrawList& list, DrawTag tag) {
  const DrawItem* found = nullptr;
  for (const DrawItem& item : list.items) {
    if (!(item.tag == tag)) continue;
    EXPECT_EQ(found, nullptr) << "a second item with the tag";
    found = &item;
  }
  return found;
}

DrawPoint corner_of(const DrawList& list, DrawTag tag) {
  const DrawItem* item = item_of(list, tag);
  if (item == nullptr) {
    ADD_FAILURE() << "no item with the tag";
    return {};
  }
  return {item->corners[0].x, item->corners[0].y};
}

// Every item in the same order, of the same kind, tag and place; the same points and text.
void expect_same_picture(const DrawList& seen, const DrawList& expected) {
  ASSERT_EQ(seen.items.size(), expected.items.size());
  for (std::size_t i = 0; i < seen.items.size(); ++i) {
    const DrawItem& a = seen.items[i];
    const DrawItem& b = expected.items[i];
    ASSERT_EQ(a.kind, b.kind) << "item " << i;
    ASSERT_EQ(a.tag, b.tag) << "item " << i;
    if (a.kind != DrawKind::QUAD) continue;
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(a.corners[c].x, b.corners[c].x) << "item " << i << " corner " << c;
      EXPECT_EQ(a.corners[c].y, b.corners[c].y) << "item " << i << " corner " << c;
    }
  }
  ASSERT_EQ(seen.points.size(), expected.points.size());
  for (std::size_t k = 0; k < seen.points.size(); ++k) {
    EXPECT_EQ(seen.points[k].x, expected.points[k].x) << "point " << k;
    EXPECT_EQ(seen.points[k].y, expected.points[k].y) << "point " << k;
  }
  EXPECT_EQ(seen.text, expected.text);
}

const ScreenRect ROCK_BOX{0.0, 0.0, 0.08, 0.1};
ScreenRect at(double x, double y, const ScreenRect& box = ROCK_BOX) {
  return {x, y, x + box.right - box.left, y + box.top - box.bottom};
}

// Two ticks of a scene as hand-made lists: a falling rock, a rock returning at the top, a shot
// fired and one gone, a readout that changed, the score's text and two stars, one of them
// wrapping round.
struct TwoTicks {
  DrawList older, newer;
  TwoTicks() {
    add_picture(older, {DrawObject::ROCK, 7}, 1, WHITE, at(0.5, 0.6));
    add_picture(newer, {DrawObject::ROCK, 7}, 1, WHITE, at(0.5, 0.58));
    add_picture(older, {DrawObject::ROCK, 8}, 1, WHITE, at(0.3, -0.09));
    add_picture(newer, {DrawObject::ROCK, 8}, 1, WHITE, at(0.3, 1.0));
    add_picture(older, {DrawObject::PLAYER_SHOT, 4}, 2, WHITE, at(0.2, 0.9));
    add_picture(newer, {DrawObject::PLAYER_SHOT, 3}, 2, WHITE, at(0.6, 0.2));
    add_plain_quad(older, {DrawObject::HUD_READOUT, HUD_ENERGY_BAR}, WHITE, {0.9, 0.1, 0.95, 0.2});
    add_plain_quad(newer, {DrawObject::HUD_READOUT, HUD_ENERGY_BAR}, WHITE, {0.9, 0.1, 0.95, 0.18});
    add_text(older, {DrawObject::HUD_READOUT, HUD_SCORE}, 0.87f, 0.88f, 0, WHITE, "100");
    add_text(newer, {DrawObject::HUD_READOUT, HUD_SCORE}, 0.87f, 0.88f, 0, WHITE, "150");
    for (DrawList* list : {&older, &newer}) begin_points(*list, {DrawObject::STARS}, 1.0f, WHITE);
    add_point(older, 0.5, 0.5);
    add_point(newer, 0.5, 0.49);
    add_point(older, 0.2, 0.0005);
    add_point(newer, 0.2, 0.9995);
    newer.continues = true;
  }
};

TEST(ListBlend, MovesWhatCarriesOnAndShowsEverythingElseAsTheNewerTick) {
  const TwoTicks ticks;
  ListBlender blender;
  DrawList picture;
  blender.blend(ticks.older, ticks.newer, 0.5, tick_move_limits(), picture);

  const struct {
    const char* what;
    DrawTag tag;
    DrawPoint expected;
  } quads[] = {
      {"a falling rock, halfway", {DrawObject::ROCK, 7}, {0.5, 0.59}},
      {"a rock returned at the top, at the top", {DrawObject::ROCK, 8}, {0.3, 1.0}},
      {"a new shot, where it starts", {DrawObject::PLAYER_SHOT, 3}, {0.6, 0.2}},
  };
  for (const auto& q : quads) {
    SCOPED_TRACE(q.what);
    const DrawPoint corner = corner_of(picture, q.tag);
    EXPECT_DOUBLE_EQ(corner.x, q.expected.x);
    EXPECT_DOUBLE_EQ(corner.y, q.expected.y);
  }
  EXPECT_EQ(item_of(picture, {DrawObject::PLAYER_SHOT, 4}), nullptr) << "a shot gone is gone";
  const DrawItem* bar = item_of(picture, {DrawObject::HUD_READOUT, HUD_ENERGY_BAR});
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->corners[2].y, 0.18) << "a readout as it reads now";
  const DrawItem* score = item_of(picture, {DrawObject::HUD_READOUT, HUD_SCORE});
  ASSERT_NE(score, nullptr);
  EXPECT_STREQ(picture.text_of(*score), "150");
  ASSERT_EQ(picture.points.size(), 2u);
  EXPECT_DOUBLE_EQ(picture.points[0].y, 0.495) << "a falling star, halfway";
  EXPECT_DOUBLE_EQ(picture.points[1].y, 0.9995) << "a star wrapped round, at the top";
}

// At the ends of the way, each tick's own places: the newer tick exactly at 1, the older at 0.
TEST(ListBlend, AtTheEndsOfTheWayTheTicksOwnPlaces) {
  const TwoTicks ticks;
  ListBlender blender;
  DrawList picture;
  blender.blend(ticks.older, ticks.newer, 1.0, tick_move_limits(), picture);
  expect_same_picture(picture, ticks.newer);
  blender.blend(ticks.older, ticks.newer, 0.0, tick_move_limits(), picture);
  EXPECT_EQ(corner_of(picture, {DrawObject::ROCK, 7}).y, 0.6);
  EXPECT_EQ(picture.points[0].y, 0.5);
}

// The game's own ticks fed to the presentation: NAV 2 in play, a rock falling 0.05 a tick, the
// ship steering right 0.02 a tick.
class Presentation : public FlightTest {
 protected:
  void SetUp() override {
    FlightTest::SetUp();
    set_motion(Motion::SMOOTH);
    run.game_state = STATE_NAV2;
    run.screen_loaded = 1;
    run.selected_ship = SHIP_SARUNE;
    init_player_ship();
    setup_nav2();
    progress.flight_initialised = 1;
    place_ship(0.3, 0.3);
    flight.steer_x = STEER_X_RIGHT;
    nav.enemies[3] = SpaceObject{0.05, 0.6, 0.05, 64, 64, 100, 100, 100, 4, 1};
    lay_out_stars();
  }
  void TearDown() override { set_motion(Motion::CLASSIC); }

  // One tick of the game at at_us, its list handed to the presentation; a copy of it.
  static DrawList tick(std::int64_t at_us) {
    DrawList& list = list_for_tick();
    EXPECT_TRUE(run_tick(&list));
    take_tick(at_us);
    return list;
  }
};

// The picture halfway between two ticks, drawn half a tick after the newer: the rock halfway along
// its fall, the ship halfway along its move.
TEST_F(Presentation, HalfwayBetweenTwoTicksARockIsDrawnHalfwayAlongItsMove) {
  tick(0);
  tick(TICK_US);
  const DrawList& picture = picture_at(TICK_US + TICK_US / 2);
  const DrawPoint rock = corner_of(picture, {DrawObject::ROCK, 3});
  EXPECT_DOUBLE_EQ(rock.x, 0.05);
  EXPECT_DOUBLE_EQ(rock.y, 0.575);
  const DrawPoint ship = corner_of(picture, {DrawObject::SHIP});
  EXPECT_DOUBLE_EQ(ship.x, 0.33);
  EXPECT_DOUBLE_EQ(ship.y, 0.3);
}

// Across a change of scene the newer tick is shown as it is, however far between the ticks.
TEST_F(Presentation, NothingIsBlendedAcrossANavSetUpAScreenChangeOrAStall) {
  const struct {
    const char* what;
    void (*between)();
    std::int64_t gap_us;
    bool blended;
  } cases[] = {
      {"the flight carrying on", [] {}, TICK_US, true},
      {"a late tick", [] {}, 3 * TICK_US, true},
      // As the end of a NAV or a restart after the ship was lost sets up the next.
      {"a NAV set up", [] { run.screen_loaded = 0; }, TICK_US, false},
      {"the quit prompt opened", [] { control_key(Key::ESC, true); control_key(Key::ESC, false); }, TICK_US, false},
      {"the window hidden for a while", [] {}, 6 * TICK_US, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    tick(0);
    c.between();
    const DrawList newer = tick(c.gap_us);
    const DrawList& picture = picture_at(c.gap_us + c.gap_us / 2);
    if (c.blended) {
      EXPECT_NE(corner_of(picture, {DrawObject::ROCK, 3}).y, corner_of(newer, {DrawObject::ROCK, 3}).y);
    } else {
      expect_same_picture(picture, newer);
    }
  }
}

}  // namespace
