#include <cstdio>

#include "craft/player_ship.h"
#include "media/asset_names.h"
#include "media/text.h"
#include "persist/highscores.h"
#include "screens/screen_draw.h"
#include "screens/screens.h"

using vya::highscores;

namespace {

constexpr ScreenRect PANEL_RECT{0.18, 0.22, 0.82, 0.65};

constexpr double FIRST_ROW_Y = 0.52;
constexpr double ROW_HEIGHT = 0.02;
constexpr float PLACE_X = 0.30f;
constexpr float NAME_X = 0.32f;
constexpr float SHIP_X = 0.52f;
constexpr float SCORE_X = 0.68f;

// Holds ". " and a long name; names the game did not write itself may be longer and are cut.
constexpr int HIGHSCORE_CELL_SIZE = 96;

const char* ship_text(int ship) {
  switch (ship) {
    case SHIP_SARUNE: return "Sarune";
    case SHIP_MORRASK: return "Morrask";
    case SHIP_TESSALINE: return "Tessaline";
    default: return "";
  }
}

void draw_row_text(float x, int index, const char* text) {
  draw_text(x, static_cast<float>(FIRST_ROW_Y - ROW_HEIGHT * index), FONT_HELVETICA_12, text);
}

}  // namespace

// The rows are drawn first so that they stay in front of the panel picture behind them;
// each column is drawn for all ten rows before the next.
void draw_highscore_screen() {
  char cell[HIGHSCORE_CELL_SIZE];
  set_colour(WHITE);
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    std::snprintf(cell, sizeof cell, "%d", i + 1);
    draw_row_text(PLACE_X, i, cell);
  }
  char fitted[HIGHSCORE_CELL_SIZE];
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    std::snprintf(cell, sizeof cell, ". %s", highscore_name_at(i));
    fit_before(fitted, sizeof fitted, FONT_HELVETICA_12, cell, NAME_X, SHIP_X);
    draw_row_text(NAME_X, i, fitted);
  }
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) draw_row_text(SHIP_X, i, ship_text(highscores.highscore_ship[i]));
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    std::snprintf(cell, sizeof cell, "%d", highscore_score_at(i));
    draw_row_text(SCORE_X, i, cell);
  }
  texturing_on();
  set_colour(MENU_GREY);
  draw_picture(TEX_TITLE_LOGO, TITLE_LOGO_RECT);
  draw_picture(TEX_HIGHSCORE_PANEL, PANEL_RECT);
  texturing_off();
  set_colour(WHITE);
  draw_profile_and_version();
}
