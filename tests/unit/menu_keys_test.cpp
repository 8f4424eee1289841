// The menu moves, state by state: cursors, moves between screens, settings toggles and the
// sounds they play, by the path of each effect.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "craft/player_ship.h"
#include "media/audio.h"
#include "persist/settings.h"
#include "screens/intro.h"
#include "shell/keys.h"
#include "sound_log.h"
#include "state/run.h"

using vya::run;
using vya::settings;

namespace {

// The part of the game's state the menu keys may change.
struct Menu {
  // The defaults are the starting point of nearly all cases: the main menu with its first item
  // chosen, its screen loaded and its song playing.
  int state = STATE_MAIN_MENU;
  // Expected to be 0 after a move to another screen and to stay 1 when a key leaves the screen as
  // it is. The intro cases already start at 0, so there the value must merely stay.
  int loaded = 1;
  // Expected to drop to 0 where the next screen needs its song started, as on entering or leaving
  // the credits. It stays 1 where the menu song carries on, as from the main menu to the settings.
  int music_started = 1;
  // Items count from 1 to 6, so up from 1 gives 6 and down from 6 gives 1. The settings items run
  // the same way.
  int main_item = 1;
  int settings_item = 1;
  int ship = SHIP_SARUNE;
  int sfx = 1;
  int music = 1;
  // Enter raises a volume by one and wraps after 9: 4 gives 5, 9 gives 1. Values outside the
  // range, such as 12 or -5, are expected to land on 1 as well.
  int sfx_vol = 5;
  int music_vol = 5;
  int full = 0;
  // Set by the first video toggle and not cleared by the second, even though the mode is then back
  // where it began.
  int notice = 0;
  // Compared exactly by the defaulted operator==. That works for a double here because the cases
  // expect it either untouched or set to 0.0, with no arithmetic in between.
  double scroll = 0.0;
  bool operator==(const Menu&) const = default;
};

// Lets googletest print both states in readable form when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Menu& m) {
  return out << "{state " << m.state << ", loaded " << m.loaded << ", music_started " << m.music_started
             << ", main " << m.main_item << ", settings " << m.settings_item << ", ship " << m.ship
             << ", sfx " << m.sfx << ", music " << m.music << ", sfxvol " << m.sfx_vol << ", musicvol "
             << m.music_vol << ", full " << m.full << ", notice " << m.notice << ", scroll " << m.scroll << "}";
}

// Writes all thirteen fields, spread over run, settings and music_started, so no value that
// capture() compares is left over from an earlier test. A field added to Menu must be added here
// and in capture() too.
void apply(const Menu& m) {
  run.game_state = m.state;
  run.screen_loaded = m.loaded;
  music_started = m.music_started;
  run.main_menu_item = m.main_item;
  run.settings_item = m.settings_item;
  run.selected_ship = m.ship;
  settings.sfx_on = m.sfx;
  settings.music_on = m.music;
  settings.sfx_volume = m.sfx_vol;
  settings.music_volume = m.music_vol;
  settings.fullscreen = m.full;
  run.restart_notice = m.notice;
  run.credits_scroll = m.scroll;
}

Menu capture() {
  // The values are matched to Menu's fields by position, not by name. Since nearly all are plain
  // numbers, two swapped entries could still compile and would compare the wrong fields, so keep
  // this in the order of the declaration.
  return {run.game_state,      run.screen_loaded,  music_started,     run.main_menu_item,  run.settings_item,
          run.selected_ship,   settings.sfx_on,    settings.music_on, settings.sfx_volume, settings.music_volume,
          settings.fullscreen, run.restart_notice, run.credits_scroll};
}

constexpr Move ENTER{Action::CONFIRM, true};
constexpr Move ESC{Action::BACK, true};
constexpr Move SPACE{Action::FIRE, true};
constexpr Move UP{Action::UP, true};
constexpr Move DOWN{Action::DOWN, true};
constexpr Move LEFT{Action::LEFT, true};
constexpr Move RIGHT{Action::RIGHT, true};
constexpr Move F5{Action::SOUND, true};
// The same action as UP but with the flag false, for the case that letting go of a key neither
// moves the cursor nor sounds.
constexpr Move UP_RELEASED{Action::UP, false};

void press(const Move& move) { take_move(move); }

struct KeyCase {
  const char* name;
  Menu before;
  Move key;
  Menu after;
  // A null pointer means that no effect at all may be played.
  const char* sound;  // the effect played, or none
};

// The log is compared with these paths as exact strings, so renaming an effect's file means
// changing it here too.
constexpr const char* CURSOR = "./sfx/sfx_gun_2.wav";
constexpr const char* CONFIRM = "./sfx/sfx_gun_5.wav";
constexpr const char* SILENT = nullptr;

constexpr int SETTINGS = STATE_SETTINGS;

// Both states list only what differs from Menu's defaults, and the state after is not built on the
// one before. In "Esc from settings keeps the menu song", main_item 3 and settings_item 4 are
// therefore repeated, while leaving out the state means the main menu is expected. Designators
// must follow the order of Menu's fields.
const KeyCase KEY_CASES[] = {
    // Main menu
    {"menu up from 1 wraps to 6", {}, UP, {.main_item = 6}, CURSOR},
    {"menu down from 6 wraps to 1", {.main_item = 6}, DOWN, {.main_item = 1}, CURSOR},
    {"menu down from 3", {.main_item = 3}, DOWN, {.main_item = 4}, CURSOR},
    {"menu item 1 to ship selection", {}, ENTER, {.state = STATE_SHIP_SELECT, .loaded = 0}, CONFIRM},
    {"menu item 2 to stage select", {.main_item = 2}, ENTER,
     {.state = STATE_STAGE_SELECT, .loaded = 0, .main_item = 2}, CONFIRM},
    {"menu item 3 to settings", {.main_item = 3}, ENTER, {.state = SETTINGS, .loaded = 0, .main_item = 3}, CONFIRM},
    {"menu item 4 to highscores", {.main_item = 4}, ENTER,
     {.state = STATE_HIGHSCORES, .loaded = 0, .main_item = 4}, CONFIRM},
    {"menu item 5 to credits with their song", {.main_item = 5}, ENTER,
     {.state = STATE_CREDITS, .loaded = 0, .music_started = 0, .main_item = 5}, CONFIRM},
    {"Esc in the main menu does nothing", {.main_item = 4}, ESC, {.main_item = 4}, SILENT},
    {"left in the main menu does nothing", {}, LEFT, {}, SILENT},
    {"space in the main menu does nothing", {}, SPACE, {}, SILENT},
    {"F5 in the main menu does nothing", {}, F5, {}, SILENT},
    {"a release in the main menu does nothing", {}, UP_RELEASED, {}, SILENT},

    // Settings
    {"settings up from 1 wraps to 6", {.state = SETTINGS}, UP, {.state = SETTINGS, .settings_item = 6}, CURSOR},
    {"settings down from 5 to 6", {.state = SETTINGS, .settings_item = 5}, DOWN,
     {.state = SETTINGS, .settings_item = 6}, CURSOR},
    {"settings down from 6 wraps to 1", {.state = SETTINGS, .settings_item = 6}, DOWN,
     {.state = SETTINGS, .settings_item = 1}, CURSOR},
    {"settings item 6 to the controls", {.state = SETTINGS, .settings_item = 6}, ENTER,
     {.state = STATE_CONTROLS, .loaded = 0, .settings_item = 6}, CONFIRM},
    {"sound switched off is silent", {.state = SETTINGS}, ENTER, {.state = SETTINGS, .sfx = 0}, SILENT},
    {"sound switched on is confirmed", {.state = SETTINGS, .sfx = 0}, ENTER, {.state = SETTINGS, .sfx = 1}, CONFIRM},
    {"music switched off", {.state = SETTINGS, .settings_item = 2}, ENTER,
     {.state = SETTINGS, .settings_item = 2, .music = 0}, CONFIRM},
    {"music switched on", {.state = SETTINGS, .settings_item = 2, .music = 0}, ENTER,
     {.state = SETTINGS, .settings_item = 2, .music = 1}, CONFIRM},
    {"sound volume 4 to 5", {.state = SETTINGS, .settings_item = 3, .sfx_vol = 4}, ENTER,
     {.state = SETTINGS, .settings_item = 3, .sfx_vol = 5}, CONFIRM},
    {"sound volume 9 wraps to 1", {.state = SETTINGS, .settings_item = 3, .sfx_vol = 9}, ENTER,
     {.state = SETTINGS, .settings_item = 3, .sfx_vol = 1}, CONFIRM},
    {"music volume 9 wraps to 1 without a sound", {.state = SETTINGS, .settings_item = 4, .music_vol = 9},
     ENTER, {.state = SETTINGS, .settings_item = 4, .music_vol = 1}, SILENT},
    {"music volume from a file's 12 wraps to 1", {.state = SETTINGS, .settings_item = 4, .music_vol = 12},
     ENTER, {.state = SETTINGS, .settings_item = 4, .music_vol = 1}, SILENT},
    {"sound volume from a file's -5 comes back to 1", {.state = SETTINGS, .settings_item = 3, .sfx_vol = -5},
     ENTER, {.state = SETTINGS, .settings_item = 3, .sfx_vol = 1}, CONFIRM},
    {"video toggled on shows the notice", {.state = SETTINGS, .settings_item = 5}, ENTER,
     {.state = SETTINGS, .settings_item = 5, .full = 1, .notice = 1}, CONFIRM},
    {"video toggled back keeps the notice", {.state = SETTINGS, .settings_item = 5, .full = 1, .notice = 1},
     ENTER, {.state = SETTINGS, .settings_item = 5, .full = 0, .notice = 1}, CONFIRM},
    {"Esc from settings keeps the menu song", {.state = SETTINGS, .main_item = 3, .settings_item = 4}, ESC,
     {.loaded = 0, .main_item = 3, .settings_item = 4}, CONFIRM},
    {"left in settings does nothing", {.state = SETTINGS}, LEFT, {.state = SETTINGS}, SILENT},

    // Ship selection
    {"ship left from 0 wraps to 2", {.state = STATE_SHIP_SELECT}, LEFT,
     {.state = STATE_SHIP_SELECT, .ship = SHIP_TESSALINE}, CURSOR},
    {"ship right from 2 wraps to 0", {.state = STATE_SHIP_SELECT, .ship = SHIP_TESSALINE}, RIGHT,
     {.state = STATE_SHIP_SELECT, .ship = SHIP_SARUNE}, CURSOR},
    {"ship right from 0", {.state = STATE_SHIP_SELECT}, RIGHT, {.state = STATE_SHIP_SELECT, .ship = SHIP_MORRASK},
     CURSOR},
    {"up in ship selection does nothing", {.state = STATE_SHIP_SELECT}, UP, {.state = STATE_SHIP_SELECT}, SILENT},
    {"ship chosen starts NAV 1 with the stage song", {.state = STATE_SHIP_SELECT, .ship = SHIP_MORRASK}, ENTER,
     {.state = STATE_NAV1, .loaded = 0, .music_started = 0, .ship = SHIP_MORRASK}, CONFIRM},
    {"Esc from ship selection", {.state = STATE_SHIP_SELECT, .ship = SHIP_MORRASK}, ESC,
     {.loaded = 0, .ship = SHIP_MORRASK}, CONFIRM},

    // Stage select
    {"stage select up sounds only", {.state = STATE_STAGE_SELECT}, UP, {.state = STATE_STAGE_SELECT}, CURSOR},
    {"stage select down sounds only", {.state = STATE_STAGE_SELECT}, DOWN, {.state = STATE_STAGE_SELECT}, CURSOR},
    {"stage chosen leads to ship selection", {.state = STATE_STAGE_SELECT}, ENTER,
     {.state = STATE_SHIP_SELECT, .loaded = 0}, CONFIRM},
    {"Esc from stage select", {.state = STATE_STAGE_SELECT}, ESC, {.loaded = 0}, CONFIRM},

    // Highscores and credits
    {"Enter on the highscores does nothing", {.state = STATE_HIGHSCORES}, ENTER, {.state = STATE_HIGHSCORES}, SILENT},
    {"down on the highscores does nothing", {.state = STATE_HIGHSCORES}, DOWN, {.state = STATE_HIGHSCORES}, SILENT},
    {"Esc from the highscores", {.state = STATE_HIGHSCORES}, ESC, {.loaded = 0}, CONFIRM},
    {"Enter on the credits does nothing", {.state = STATE_CREDITS, .scroll = 0.5}, ENTER,
     {.state = STATE_CREDITS, .scroll = 0.5}, SILENT},
    {"Esc from the credits restarts the menu song and the scroll", {.state = STATE_CREDITS, .scroll = 0.5},
     ESC, {.loaded = 0, .music_started = 0, .scroll = 0.0}, CONFIRM},

    // Intro and quit prompt
    {"Esc skips the intro without a confirm sound", {.state = STATE_INTRO, .loaded = 0}, ESC,
     {.loaded = 0, .music_started = 0}, SILENT},
    {"Enter in the intro does nothing", {.state = STATE_INTRO, .loaded = 0}, ENTER,
     {.state = STATE_INTRO, .loaded = 0}, SILENT},
    {"down in the intro does nothing", {.state = STATE_INTRO, .loaded = 0}, DOWN,
     {.state = STATE_INTRO, .loaded = 0}, SILENT},
    {"Esc in the quit prompt does nothing", {.state = STATE_QUIT_PROMPT}, ESC, {.state = STATE_QUIT_PROMPT}, SILENT},
};

// googletest finds this by argument lookup and shows the case's name as the parameter instead of a
// dump of its bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

class MenuKeys : public ::testing::TestWithParam<KeyCase> {
 protected:
  // Runs before each test body, so what apply() writes afterwards has the last word.
  void SetUp() override {
    // Also clears the parts of run that Menu doesn't cover, which apply() would leave as the
    // previous test had them.
    vya::run = {};
    reset_audio_state();
  }
};

TEST_P(MenuKeys, ChangesStateAndPlaysSounds) {
  const KeyCase& c = GetParam();
  apply(c.before);
  // Created before the press, so that it is there when the key plays its effect.
  SoundLog sounds;
  press(c.key);
  EXPECT_EQ(capture(), c.after);
  // The whole list is compared, so a second or an unexpected effect fails the case just as a
  // missing one does.
  EXPECT_EQ(sounds.paths(), c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
}

// googletest refuses spaces and punctuation in parameter names, so each such character becomes an
// underscore: "menu down from 3" turns into menu_down_from_3. Names must also be unique after
// this, so two cases may not differ in punctuation alone.
std::string case_name(const ::testing::TestParamInfo<KeyCase>& info) {
  std::string name;
  // The cast matters because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryMenuState, MenuKeys, ::testing::ValuesIn(KEY_CASES), case_name);

// Only a sound switched on in this very press is confirmed: sound off, then on again.
TEST_F(MenuKeys, SoundToggleTwiceIsHeardOnlyWhenSwitchedOn) {
  // This is a plain TEST_F on a parameterized fixture, so GetParam() can't be used and the state
  // is given here. settings_item stays at its default 1, the sound toggle, and sfx goes from 1 to
  // 0 and back to 1.
  apply({.state = SETTINGS});
  SoundLog sounds;
  press(ENTER);
  EXPECT_TRUE(sounds.paths().empty());
  press(ENTER);
  // The log spans both presses, so a single entry shows that the first one added nothing.
  EXPECT_EQ(sounds.paths(), std::vector<std::string>{CONFIRM});
}

// Leaving the credits and choosing them again starts their scroll from the top and their song.
TEST_F(MenuKeys, CreditsRevisitedStartFromTheTopWithTheirSong) {
  // The scroll starts away from zero so that the final 0.0 has to come from the keys. main_item 5
  // makes Enter in the main menu lead back to the credits.
  apply({.state = STATE_CREDITS, .main_item = 5, .scroll = 1.2});
  press(ESC);
  // Esc has already left the flag at 0. Without setting it to 1 here, the check at the end would
  // pass even if Enter didn't touch it.
  music_started = 1;  // the menu's frame starts its song again
  press(ENTER);
  EXPECT_EQ(run.game_state, STATE_CREDITS);
  EXPECT_EQ(music_started, 0);
  EXPECT_EQ(run.credits_scroll, 0.0);
}

}  // namespace
