// The front-end screens on real GL, with fixture pictures of known colours in place of the
// game's: where each picture lands, in which tint, and what stays in front.
#include <GL/gl.h>

#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "craft/player_ship.h"
#include "gl_fixture.h"
#include "media/texture_sets.h"
#include "persist/highscores.h"
#include "persist/settings.h"
#include "screens/credits.h"
#include "screens/intro.h"
#include "screens/screens.h"
#include "state/run.h"
#include "state/world.h"
#include "text_log.h"

using vya::flight;
using vya::run;
using vya::settings;

namespace {

// Fixture picture of texture name id: a colour of its own, so every probe tells which picture
// (and which tint) landed there.
Rgb fixture_colour(unsigned id) {
  return {255, static_cast<int>((id * 37) % 200 + 40), static_cast<int>((id * 91) % 200 + 40)};
}

void upload_fixture(unsigned id) {
  const Rgb c = fixture_colour(id);
  upload_solid_texture(id, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
}

Rgb tinted(unsigned id, float r, float g, float b) {
  const Rgb c = fixture_colour(id);
  return {static_cast<int>(std::lround(c.r * r)), static_cast<int>(std::lround(c.g * g)),
          static_cast<int>(std::lround(c.b * b))};
}
Rgb grey(unsigned id, float level) { return tinted(id, level, level, level); }
Rgb white(unsigned id) { return fixture_colour(id); }
Rgb warm(unsigned id) { return tinted(id, 1.0f, 0.7f, 0.7f); }

bool close_to(const Rgb& a, const Rgb& b) {
  return std::abs(a.r - b.r) <= 1 && std::abs(a.g - b.g) <= 1 && std::abs(a.b - b.b) <= 1;
}

class FrontEndScreens : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    for (unsigned id = 0; id <= 12; ++id) upload_fixture(id);
    for (unsigned d = 0; d <= 9; ++d) upload_fixture(TEX_DIGIT_0 + d);
    upload_fixture(TEX_QUIT_QUESTION);
    settings.sfx_on = 1;
    settings.music_on = 1;
    settings.sfx_volume = 5;
    settings.music_volume = 5;
    settings.fullscreen = 0;
  }

  void expect_at(double x, double y, const Rgb& want, const std::string& what) {
    const Rgb got = pixel_at(x, y);
    EXPECT_TRUE(close_to(got, want)) << what << " at (" << x << ", " << y << "): " << got << ", want " << want;
  }

  // Pixels of the box (screen units) equal to the colour.
  int count_colour(double left, double bottom, double right, double top, const Rgb& want) {
    const int x0 = static_cast<int>(left * WIDTH), y0 = static_cast<int>(bottom * HEIGHT);
    const int w = static_cast<int>(right * WIDTH) - x0, h = static_cast<int>(top * HEIGHT) - y0;
    std::vector<unsigned char> px(static_cast<size_t>(w) * h * 3);
    glFinish();
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x0, y0, w, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    int n = 0;
    for (size_t i = 0; i < px.size(); i += 3)
      if (close_to(Rgb{px[i], px[i + 1], px[i + 2]}, want)) ++n;
    return n;
  }
};

TEST_F(FrontEndScreens, MainMenuPointerBandAndOnlyTheChosenEntryWhite) {
  run.main_menu_item = 4;
  draw_main_menu(list);
  draw();
  expect_at(0.5, 0.80, grey(0, 0.7f), "title logo");
  // The pointer (picture 1) covers exactly rows 0.35..0.40 of its column, over the entries.
  const int pointer_x = static_cast<int>(0.355 * WIDTH);
  EXPECT_TRUE(close_to(pixel(pointer_x, 210), grey(1, 0.7f)));
  EXPECT_TRUE(close_to(pixel(pointer_x, 239), grey(1, 0.7f)));
  EXPECT_TRUE(close_to(pixel(pointer_x, 209), grey(6, 0.7f))) << "entry 5 below the pointer";
  EXPECT_TRUE(close_to(pixel(pointer_x, 240), grey(4, 0.7f))) << "entry 3 above the pointer";
  for (int entry = 1; entry <= 6; ++entry) {
    const unsigned picture = entry + 1;
    const double middle = 0.55 - 0.05 * entry + 0.025;
    expect_at(0.5, middle, entry == 4 ? white(picture) : grey(picture, 0.7f), "entry " + std::to_string(entry));
  }
}

TEST_F(FrontEndScreens, SettingsShowTheValuesAsPictures) {
  run.settings_item = 3;
  settings.sfx_on = 0;
  settings.music_on = 7;  // any non-zero value shows as on
  settings.sfx_volume = 9;
  settings.music_volume = 1;
  settings.fullscreen = 1;
  run.restart_notice = 1;
  draw_settings_menu(list);
  draw();
  expect_at(0.26, 0.625, grey(1, 0.7f), "pointer on entry 3");
  expect_at(0.74, 0.725, grey(4, 0.7f), "sound off");
  expect_at(0.74, 0.675, grey(5, 0.7f), "music on");
  expect_at(0.71, 0.62, white(TEX_DIGIT_0 + 9), "sound volume 9, entry under the cursor");
  expect_at(0.71, 0.57, grey(TEX_DIGIT_0 + 1, 0.7f), "music volume 1");
  expect_at(0.5, 0.625, white(7), "sound volume caption under the cursor");
  expect_at(0.9, 0.525, grey(11, 0.7f), "full screen");
  expect_at(0.9, 0.475, white(12), "restart notice");
  expect_at(0.5, 0.2, white(6), "key help");
}

// A hand-edited file's volumes beyond the steps show as the nearest digit, never as a plain box or
// another picture.
TEST_F(FrontEndScreens, SettingsShowVolumesReadBeyondTheStepsAsTheNearestDigit) {
  const struct {
    const char* file;
    unsigned sfx_digit, music_digit;
  } cases[] = {
      {"sfxvol=2147483647\nmusicvol=-99\n", 9, 1},
      {"sfxvol=0\nmusicvol=10\n", 1, 9},
  };
  for (const auto& c : cases) {
    std::istringstream file(c.file);
    load_settings_from(file);
    begin_frame();
    draw_settings_menu(list);
    draw();
    expect_at(0.71, 0.62, grey(TEX_DIGIT_0 + c.sfx_digit, 0.7f), std::string("sound volume of ") + c.file);
    expect_at(0.71, 0.57, grey(TEX_DIGIT_0 + c.music_digit, 0.7f), std::string("music volume of ") + c.file);
  }
}

TEST_F(FrontEndScreens, SettingsHideTheRestartNoticeUntilTheModeChanged) {
  draw_settings_menu(list);
  draw();
  expect_at(0.9, 0.525, grey(10, 0.7f), "windowed");
  EXPECT_FALSE(close_to(pixel_at(0.9, 0.475), white(12)));
}

TEST_F(FrontEndScreens, StageSelectShowsStageOneChosen) {
  draw_stage_select(list);
  draw();
  expect_at(0.25, 0.63, grey(1, 0.7f), "pointer");
  expect_at(0.6, 0.63, white(2), "stage 1 caption");
}

TEST_F(FrontEndScreens, ShipSelectionShowsTheChosenShipTinted) {
  run.selected_ship = SHIP_TESSALINE;
  draw_ship_select(list);
  draw();
  expect_at(0.5, 0.5, warm(2), "Tessaline picture");
  expect_at(0.5, 0.15, warm(6), "Tessaline name");
  expect_at(0.5, 0.88, warm(3), "heading");
}

TEST_F(FrontEndScreens, HighscoreRowsStayInFrontOfThePanel) {
  upload_solid_texture(1, 0, 0, 255);
  // A name far longer than any cell: cut, never written past the buffer.
  static const std::string long_name(4000, 'W');
  insert_highscore(900, long_name.c_str(), SHIP_MORRASK);
  draw_highscore_screen(list);
  draw();
  const Rgb panel{0, 0, 178};
  EXPECT_GT(count_colour(0.18, 0.22, 0.82, 0.65, panel), 0) << "the panel is drawn";
  // The first row's text is white on the panel: the rows were drawn first.
  EXPECT_GT(count_colour(0.30, 0.52, 0.80, 0.54, Rgb{255, 255, 255}), 20);
}

// The name column is 160 pixels wide (from 256 to the ship column at 416) and a name is cut 4
// pixels before it. In Helvetica 12 ". " is 7 pixels wide, "W" 11 and "…" 11: 12 W's fit.
TEST_F(FrontEndScreens, HighscoreRowsCutANameThatWouldRunIntoTheShipColumn) {
  insert_highscore(900, std::string(31, 'W').c_str(), SHIP_MORRASK);
  insert_highscore(800, "Zo\u00eb", SHIP_SARUNE);
  TextLog log;
  draw_highscore_screen(list);
  draw();
  EXPECT_EQ(log.count(". " + std::string(12, 'W') + "\u2026"), 1);
  EXPECT_EQ(log.count(". Zo\u00eb"), 1);
  EXPECT_EQ(log.count("Morrask"), 1);
}

TEST_F(FrontEndScreens, CreditsJumpBelowAfterExactly750Frames) {
  for (int frame = 1; frame <= 749; ++frame) {
    begin_frame();
    draw_credits(list);
    draw();
    scroll_credits();
  }
  EXPECT_LT(run.credits_scroll, CREDITS_SCROLL_END);
  begin_frame();
  draw_credits(list);
  draw();
  scroll_credits();
  EXPECT_EQ(run.credits_scroll, CREDITS_SCROLL_RESTART);
  // The next frame places the logo from -0.6: its upper part shows at the bottom edge.
  begin_frame();
  draw_credits(list);
  draw();
  expect_at(0.5, 0.02, white(0), "logo rising from below");
  EXPECT_FALSE(close_to(pixel_at(0.5, 0.06), white(0))) << "nothing of the logo above its top";
}

// Lines 19 and 20 name the graphics and sound libraries the game really uses.
TEST_F(FrontEndScreens, CreditsNameTheLibrariesInUse) {
  TextLog texts;
  begin_frame();
  draw_credits(list);
  draw();
  ASSERT_GE(texts.lines().size(), 20u);
  EXPECT_EQ(texts.lines()[18].text, "OpenGL / SDL2 library (Mesa and SDL)");
  EXPECT_EQ(texts.lines()[19].text, "SDL_mixer sound library (with FluidSynth)");
  EXPECT_EQ(texts.lines()[18].font, 7);
  EXPECT_EQ(texts.lines()[19].font, 7);
}

TEST_F(FrontEndScreens, IntroDrawsEverythingAtTheFadesGrey) {
  for (int frame = 1; frame < 51; ++frame) {
    begin_frame();
    draw_intro(list);
    draw();
    fade_intro();
  }
  begin_frame();
  const float level = run.intro_brightness;
  draw_intro(list);
  draw();
  expect_at(0.5, 0.5, grey(0, level), "maker's logo");
  expect_at(0.91, 0.06, grey(1, level), "OpenGL logo");
  expect_at(0.07, 0.07, grey(2, level), "sound library logo");
}

TEST_F(FrontEndScreens, IntroHandsOverToTheMainMenuAfterFrame283) {
  int frames = 0;
  while (run.game_state == STATE_INTRO && frames < 400) {
    begin_frame();
    draw_intro(list);
    draw();
    fade_intro();
    ++frames;
  }
  EXPECT_EQ(frames, 283);
  EXPECT_EQ(run.game_state, STATE_MAIN_MENU);
}

TEST_F(FrontEndScreens, QuitQuestionBesideTheHudOnceItStandsInPlace) {
  flight.hud_offset = 0.1;
  draw_quit_prompt(list);
  draw();
  expect_at(0.56, 0.495, warm(TEX_QUIT_QUESTION), "centred while the HUD slides in");
  begin_frame();
  flight.hud_offset = 0.0;
  draw_quit_prompt(list);
  draw();
  expect_at(0.36, 0.495, warm(TEX_QUIT_QUESTION), "beside the HUD in place");
  EXPECT_FALSE(close_to(pixel_at(0.56, 0.495), warm(TEX_QUIT_QUESTION)));
}

}  // namespace
