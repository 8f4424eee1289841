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

// The cells in white, the cell of column c and row i the screen's own line c * 10 + i.
enum HighscoreColumn { PLACE_COLUMN, NAME_COLUMN, SHIP_COLUMN, SCORE_COLUMN };

void draw_cell(DrawList& list, HighscoreColumn column, float x, int index, const char* text) {
  add_text(list, own_line(column * HIGHSCORE_COUNT + index), x, static_cast<float>(FIRST_ROW_Y - ROW_HEIGHT * index),
           FONT_HELVETICA_12, WHITE, text);
}

}  // namespace

// The rows are drawn first so that they stay in front of the panel picture behind them;
// each column is drawn for all ten rows before the next.
void draw_highscore_screen(DrawList& list) {
  char cell[HIGHSCORE_CELL_SIZE];
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    std::snprintf(cell, sizeof cell, "%d", i + 1);
    draw_cell(list, PLACE_COLUMN, PLACE_X, i, cell);
  }
  char fitted[HIGHSCORE_CELL_SIZE];
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    std::snprintf(cell, sizeof cell, ". %s", highscore_name_at(i));
    fit_before(fitted, sizeof fitted, FONT_HELVETICA_12, cell, NAME_X, SHIP_X);
    draw_cell(list, NAME_COLUMN, NAME_X, i, fitted);
  }
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    draw_cell(list, SHIP_COLUMN, SHIP_X, i, player_ship_name(highscores.highscore_ship[i]));
  }
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    std::snprintf(cell, sizeof cell, "%d", highscore_score_at(i));
    draw_cell(list, SCORE_COLUMN, SCORE_X, i, cell);
  }
  add_picture(list, TITLE_LOGO_TAG, TEX_TITLE_LOGO, MENU_GREY, TITLE_LOGO_RECT);
  add_picture(list, own_picture(0), TEX_HIGHSCORE_PANEL, MENU_GREY, PANEL_RECT);
  draw_profile_and_version(list);
}
