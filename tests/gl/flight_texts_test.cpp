// The lines of text a flight shows, each with its words, place, font and colour: the HUD's
// readouts and flight message, the raiders left, the end-of-NAV tally and the highscore places.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "craft/guns.h"
#include "craft/hud.h"
#include "craft/player_ship.h"
#include "flight/stage_loop.h"
#include "flight/stage_scripts.h"
#include "gl_fixture.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"
#include "text_log.h"

using vya::flight;
using vya::nav;
using vya::progress;
using vya::run;
using vya::ship;

namespace {

// The numbers a DrawnText holds for the two Helvetica sizes.
constexpr int HELVETICA_10 = 6, HELVETICA_12 = 7;

// The colour is fixed at full white, so a readout drawn in another colour fails the comparison
// too.
DrawnText white(const std::string& text, float x, float y, int font) { return {text, x, y, font, 1, 1, 1}; }

// A Sarune in flight with the HUD standing in place.
class FlightTexts : public GlTest {
 protected:
  // The offset of 0.0 matters most: with the HUD even slightly out of place no readout or message
  // is drawn. A fresh Sarune has a full hull, full shields and full energy, which the cases then
  // change.
  void SetUp() override {
    GlTest::SetUp();
    run.game_state = STATE_NAV1;
    run.selected_ship = SHIP_SARUNE;
    init_player_ship();
    progress.flight_initialised = 1;
    flight.hud_offset = 0.0;
  }
};

// One state of the ship and all the text it must give. The set-up is a plain function pointer, so
// its lambdas cannot capture and work on the shared game state. The lines are listed in drawing
// order.
struct HudCase {
  const char* name;
  void (*set_up)();
  std::vector<DrawnText> lines;
};

TEST_F(FlightTexts, HudShowsScoreDamageShieldsEnergyAndGunsInPlace) {
  const HudCase cases[] = {
      {"a fresh ship",
       [] { flight.score = 1234; },
       {white("1234", 0.88f, 0.87f, HELVETICA_12), white("dmg:           0%", 0.89f, 0.22f, HELVETICA_10),
        white("100%", 0.925f, 0.32f, HELVETICA_10), white("100%", 0.925f, 0.25f, HELVETICA_10),
        white("100%", 0.905f, 0.285f, HELVETICA_10), white("100%", 0.945f, 0.285f, HELVETICA_10),
        white("100%", 0.959f, 0.414f, HELVETICA_10), white("Laser Guns", 0.91f, 0.72f, HELVETICA_10),
        white("No Missiles", 0.91f, 0.68f, HELVETICA_10)}},
      {"a wreck with a message: shields at 0 and -1 show nothing",
       [] {
         // Damage is not capped at 100: 85 lost of 80 is 106.25%, shown as 106%.
         ship.hull = -5;
         ship.shield[SIDE_FRONT - 1] = 0.0;
         ship.shield[SIDE_REAR - 1] = -1.0;
         // Any shield above zero gets a readout, even one that comes out as 0%. Full is 200, so
         // the 150 on the right reads 75%.
         ship.shield[SIDE_LEFT - 1] = 0.5;
         ship.shield[SIDE_RIGHT - 1] = 150.0;
         // Unlike a shield, empty gun energy is still written, as 0%.
         ship.gun_energy = 0.0;
         flight.gun_mode = GUNS_LASER_ION;
         show_flight_message("Full Guns selected", 50);
       },
       {white("0", 0.88f, 0.87f, HELVETICA_12), white("Full Guns selected", 0.01f, 0.02f, HELVETICA_12),
        white("dmg:           106%", 0.89f, 0.22f, HELVETICA_10), white("0%", 0.905f, 0.285f, HELVETICA_10),
        white("75%", 0.945f, 0.285f, HELVETICA_10), white("0%", 0.959f, 0.414f, HELVETICA_10),
        white("Laser Guns", 0.91f, 0.72f, HELVETICA_10), white("Ion Guns", 0.91f, 0.705f, HELVETICA_10),
        white("No Missiles", 0.91f, 0.68f, HELVETICA_10)}},
      {"laser and neutron, energy at a third",
       [] {
         flight.gun_mode = GUNS_LASER_NEUTRON;
         // The fraction is dropped, not rounded: 33.9 reads 33%.
         ship.gun_energy = 33.9;
         // 20 of 80 lost, so 25% damage.
         ship.hull = 60;
       },
       {white("0", 0.88f, 0.87f, HELVETICA_12), white("dmg:           25%", 0.89f, 0.22f, HELVETICA_10),
        white("100%", 0.925f, 0.32f, HELVETICA_10), white("100%", 0.925f, 0.25f, HELVETICA_10),
        white("100%", 0.905f, 0.285f, HELVETICA_10), white("100%", 0.945f, 0.285f, HELVETICA_10),
        white("33%", 0.959f, 0.414f, HELVETICA_10), white("Laser Guns", 0.91f, 0.72f, HELVETICA_10),
        white("Neutron Guns", 0.91f, 0.705f, HELVETICA_10), white("No Missiles", 0.91f, 0.68f, HELVETICA_10)}},
      {"ion and neutron guns alone",
       [] { flight.gun_mode = GUN_ION; },
       {white("0", 0.88f, 0.87f, HELVETICA_12), white("dmg:           0%", 0.89f, 0.22f, HELVETICA_10),
        white("100%", 0.925f, 0.32f, HELVETICA_10), white("100%", 0.925f, 0.25f, HELVETICA_10),
        white("100%", 0.905f, 0.285f, HELVETICA_10), white("100%", 0.945f, 0.285f, HELVETICA_10),
        white("100%", 0.959f, 0.414f, HELVETICA_10), white("Ion Guns", 0.91f, 0.72f, HELVETICA_10),
        white("No Missiles", 0.91f, 0.68f, HELVETICA_10)}},
      {"neutron guns",
       [] { flight.gun_mode = GUN_NEUTRON; },
       {white("0", 0.88f, 0.87f, HELVETICA_12), white("dmg:           0%", 0.89f, 0.22f, HELVETICA_10),
        white("100%", 0.925f, 0.32f, HELVETICA_10), white("100%", 0.925f, 0.25f, HELVETICA_10),
        white("100%", 0.905f, 0.285f, HELVETICA_10), white("100%", 0.945f, 0.285f, HELVETICA_10),
        white("100%", 0.959f, 0.414f, HELVETICA_10), white("Neutron Guns", 0.91f, 0.72f, HELVETICA_10),
        white("No Missiles", 0.91f, 0.68f, HELVETICA_10)}},
      {"the ship lost: the score and the message stay",
       [] {
         flight.score = 700;
         // The loss takes away the damage, shield, energy and gun lines, leaving two.
         flight.game_over = 1;
         show_flight_message("Music Off", 100);
       },
       {white("700", 0.88f, 0.87f, HELVETICA_12), white("Music Off", 0.01f, 0.02f, HELVETICA_12)}},
      {"the HUD still sliding in shows nothing",
       [] {
         // The smallest step out of place tried here; even the score is held back.
         flight.hud_offset = 0.01;
         show_flight_message("Sound On", 100);
       },
       {}},
  };
  for (const HudCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from a fresh ship, or the wreck's hull and shields would carry over into
    // the cases after it.
    SetUp();
    c.set_up();
    TextLog log;
    draw_hud(list);
    draw();
    // Whole lists are compared, so a missing line, an extra one or a changed order fails as well
    // as a wrong word or place.
    EXPECT_EQ(log.lines(), c.lines);
  }
}

// Set while the HUD slides in, the message waits for it and then stands for its 50 frames.
TEST_F(FlightTexts, FlightMessageShowsFor50FramesOnceTheHudStandsInPlace) {
  // Far enough out that the HUD needs 27 advances to stand in place.
  flight.hud_offset = 0.26;
  show_flight_message("Guns switched", 50);
  TextLog log;
  std::vector<int> shown;
  for (int frame = 1; frame <= 100; frame++) {
    // Emptied for each frame, so the count below tells about this frame alone.
    log.clear();
    draw_hud(list);
    draw();
    // Advancing after the drawing is what makes frame 28 the first with the message; done before
    // it, the message would come a frame sooner.
    advance_hud();
    if (log.count("Guns switched") == 1) shown.push_back(frame);
  }
  // 28 to 77 is exactly 50 frames, so the count together with the first and last frame also rules
  // out a gap. The loop runs on to 100 to see the message stay away.
  ASSERT_EQ(shown.size(), 50u);
  EXPECT_EQ(shown.front(), 28);
  EXPECT_EQ(shown.back(), 77);
}

// Like the HUD cases, with the NAV to fly: the state picks which NAV is set up and is passed to
// the stage step.
struct StageCase {
  const char* name;
  int state;
  void (*set_up)();
  std::vector<DrawnText> lines;
};

// The HUD is kept out of the way (it slides out with the banner), so only the stage loop's
// own lines are drawn. The highscore table is empty, so any score above 0 takes place 1.
TEST_F(FlightTexts, StageLoopShowsRaidersLeftTallyAndHighscorePlaces) {
  // A finished NAV is posed by setting nav_complete with the banner halfway through its countdown,
  // so one step is enough to draw the tally.
  const StageCase cases[] = {
      {"raiders left in NAV 2",
       STATE_NAV2,
       [] { nav.enemies_left = 7; },
       {white("Enemies left to destroy in this NAV: 7", 0.56f, 0.02f, HELVETICA_12)}},
      {"tally of NAV 1: 7 of 8 hits and no damage",
       STATE_NAV1,
       [] {
         progress.nav_complete = 1;
         run.banner_countdown = 100;
         // 7 of 8 is 87.5%, which earns 500. The hull is untouched, so the no-damage line appears
         // too, and the total is the score as set.
         progress.shots_hit = 7;
         progress.shots_missed = 1;
         flight.score = 3000;
       },
       {white("ACCURACY: 87.50%", 0.435f, 0.45f, HELVETICA_10),
        white("NO DAMAGE BONUS: + 1.000", 0.405f, 0.42f, HELVETICA_10),
        white("ACCURACY BONUS:   + 500", 0.405f, 0.39f, HELVETICA_10),
        white("TOTAL SCORE: 3000", 0.435f, 0.35f, HELVETICA_10)}},
      {"tally of NAV 1: 9 of 10 hits, damaged",
       STATE_NAV1,
       [] {
         progress.nav_complete = 1;
         run.banner_countdown = 100;
         // 9 of 10 is 90%, which earns 1.000 in place of 500.
         progress.shots_hit = 9;
         progress.shots_missed = 1;
         // One point short of the full 80 is enough to lose the no-damage line.
         ship.hull = 79;
       },
       {white("ACCURACY: 90.00%", 0.435f, 0.45f, HELVETICA_10),
        white("ACCURACY BONUS: + 1.000", 0.405f, 0.39f, HELVETICA_10),
        white("TOTAL SCORE: 0", 0.435f, 0.35f, HELVETICA_10)}},
      {"lost with a score that places",
       STATE_NAV1,
       [] {
         flight.game_over = 1;
         ship.hull = 0;
         // The place stands at 0.45 here, where a tally would begin; after NAV 2 it moves below
         // the total, to 0.30.
         flight.score = 500;
       },
       {white("You Have A New Highscore! Place: 1", 0.31f, 0.45f, HELVETICA_10)}},
      {"end of NAV 2 with the bonus counted in",
       STATE_NAV2,
       [] {
         progress.nav_complete = 1;
         run.banner_countdown = 100;
         // With -1 the line counting the raiders left is not drawn.
         nav.enemies_left = -1;
         ship.hull = 79;
         flight.score = 4000;
       },
       {white("ACCURACY: 0.00%", 0.435f, 0.45f, HELVETICA_10), white("TOTAL SCORE: 4000", 0.435f, 0.35f, HELVETICA_10),
        white("You Have A New Highscore! Place: 1", 0.395f, 0.30f, HELVETICA_10)}},
      // Flown with an assist, the flight is not entered: no place is told (a notice picture is shown).
      {"lost with a score that places, flown at half speed",
       STATE_NAV1,
       [] {
         flight.game_over = 1;
         ship.hull = 0;
         flight.score = 500;
         // The same loss as the earlier case but for the speed, so the missing place line comes
         // from the assist alone.
         flight.assists.game_speed = GAME_SPEED_HALF;
       },
       {}},
      {"end of NAV 2, flown holding fire",
       STATE_NAV2,
       [] {
         progress.nav_complete = 1;
         run.banner_countdown = 100;
         nav.enemies_left = -1;
         ship.hull = 79;
         flight.score = 4000;
         // Again the one difference from the NAV 2 case above: accuracy and total stay, the place
         // goes.
         flight.assists.hold_to_fire = 1;
       },
       {white("ACCURACY: 0.00%", 0.435f, 0.45f, HELVETICA_10), white("TOTAL SCORE: 4000", 0.435f, 0.35f, HELVETICA_10)}},
  };
  for (const StageCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    run.game_state = c.state;
    // The NAV is set up before the case's own changes, so that those are laid over it and not the
    // other way round.
    if (c.state == STATE_NAV1) setup_nav1();
    if (c.state == STATE_NAV2) setup_nav2();
    progress.flight_initialised = 1;
    // Any offset but 0.0 silences the HUD's readouts, which would otherwise be logged among the
    // stage's lines.
    flight.hud_offset = 0.5;
    c.set_up();
    TextLog log;
    // One call both steps the stage and fills the list, so the log has to exist before it.
    run_stage_step(c.state, &list);
    draw();
    EXPECT_EQ(log.lines(), c.lines);
  }
}

}  // namespace
