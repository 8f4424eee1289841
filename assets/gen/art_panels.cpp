// Panels that text is printed over: the HUD frame, the highscore panel, the key help
// and the two NAV maps.
#include "draw.h"
#include "pictures.h"
#include "rng.h"
#include "craft/hud_layout.h"
#include "media/asset_names.h"

#include <cmath>
#include <cstring>

namespace {

// The frame is laid out around the game's HUD readouts (craft/hud_layout.h) so that no label
// meets a readout; these map their screen units to the frame's pixels.
constexpr double SCREEN_W = 800, SCREEN_H = 600;
double hud_x(double x) { return (x - HUD_FRAME_LEFT) * SCREEN_W; }
double hud_y(double y) { return SCREEN_H * (1 - y); }

// The shield window spans the pips around the 48-pixel ship icon; the energy bar's full width.
constexpr double SHIELDS_LEFT = 0.875, SHIELDS_TOP = 0.35;
constexpr double ICON_CENTRE_X = HUD_ICON_AT.x + 24 / SCREEN_W, ICON_CENTRE_Y = HUD_ICON_AT.y + 24 / SCREEN_H;
constexpr double ENERGY_BAR_RIGHT = HUD_ENERGY_BAR_LEFT + HUD_ENERGY_BAR_WIDTH;

const Rgb HUD_METAL_LIGHT{0.56, 0.56, 0.58};
const Rgb HUD_METAL_DARK{0.22, 0.22, 0.25};
const Rgb HUD_INSET{0.03, 0.03, 0.04};
const Rgb HUD_LABEL{1, 1, 1};

// A recessed display window: near black so white readouts read, with a lit lower edge.
void inset(cairo_t* cr, double x0, double y0, double x1, double y1) {
  rounded_rect(cr, x0, y0, x1 - x0, y1 - y0, 3);
  set_rgb(cr, HUD_INSET);
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, 1.5);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  add_stop(g, 0, Rgb{0.1, 0.1, 0.12});
  add_stop(g, 1, Rgb{0.95, 0.95, 0.97});
  cairo_set_source(cr, g);
  cairo_stroke(cr);
  cairo_pattern_destroy(g);
}

// A label on a dark tab above its window: light letters on near black read in every tint.
void hud_label(cairo_t* cr, const char* text, double x, double baseline) {
  TextStyle st = label_style(9, HUD_LABEL);
  double w = text_width(cr, text, st);
  rounded_rect(cr, x - 3, baseline - 9, w + 6, 11, 2);
  set_rgb(cr, HUD_INSET);
  cairo_fill(cr);
  draw_text(cr, text, x, baseline, ALIGN_LEFT, st);
}

void rivet(cairo_t* cr, double x, double y) {
  glow_spot(cr, x - 0.5, y - 0.5, 2.2, Rgb{1, 1, 1}, 0.8);
  cairo_arc(cr, x, y, 1.3, 0, 2 * M_PI);
  set_rgb(cr, Rgb{0.2, 0.2, 0.22});
  cairo_fill(cr);
}

void lightning(cairo_t* cr, double x, double y) {
  cairo_move_to(cr, x + 7, y);
  cairo_line_to(cr, x + 1, y + 11);
  cairo_line_to(cr, x + 6, y + 11);
  cairo_line_to(cr, x + 3, y + 20);
  cairo_line_to(cr, x + 12, y + 7);
  cairo_line_to(cr, x + 7, y + 7);
  cairo_line_to(cr, x + 10, y);
  cairo_close_path(cr);
  set_rgb(cr, Rgb{1, 1, 1});
  cairo_fill_preserve(cr);
  set_rgb(cr, Rgb{0.1, 0.1, 0.1});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// The HUD frame: 128 x 512 texels for the right 128 x 600 pixels of the screen. It is
// drawn in screen pixels and squeezed to the texture's height, so that its lettering
// shows undistorted. Grey metal, so the game's frame colour tints it per ship.
Picture hud_frame() {
  Canvas c = new_canvas(128, 512);
  cairo_t* cr = c.cr;
  cairo_scale(cr, 1, 512.0 / SCREEN_H);

  // Body with cut corners on the playfield side.
  cairo_move_to(cr, 10, 0);
  cairo_line_to(cr, 128, 0);
  cairo_line_to(cr, 128, 600);
  cairo_line_to(cr, 10, 600);
  cairo_line_to(cr, 0, 588);
  cairo_line_to(cr, 0, 12);
  cairo_close_path(cr);
  cairo_pattern_t* metal = cairo_pattern_create_linear(0, 0, 128, 0);
  add_stop(metal, 0, HUD_METAL_DARK);
  add_stop(metal, 0.12, HUD_METAL_LIGHT);
  add_stop(metal, 0.5, mix(HUD_METAL_LIGHT, HUD_METAL_DARK, 0.35));
  add_stop(metal, 1, HUD_METAL_DARK);
  cairo_set_source(cr, metal);
  cairo_fill(cr);
  cairo_pattern_destroy(metal);
  Rng rng(513);  // brushed grain
  for (int i = 0; i < 700; ++i) {
    double y = rng.range(0, 600), x = rng.range(2, 126);
    set_rgb(cr, rng.chance(0.5) ? Rgb{1, 1, 1} : Rgb{0, 0, 0}, 0.06);
    cairo_rectangle(cr, x, y, rng.range(4, 14), 0.7);
    cairo_fill(cr);
  }
  // Edge towards the playfield: a bright lip and a dark groove.
  cairo_set_line_width(cr, 2);
  set_rgb(cr, Rgb{1, 1, 1}, 0.9);
  cairo_move_to(cr, 1, 13);
  cairo_line_to(cr, 1, 587);
  cairo_stroke(cr);
  set_rgb(cr, Rgb{0.12, 0.12, 0.14});
  cairo_move_to(cr, 5, 16);
  cairo_line_to(cr, 5, 584);
  cairo_stroke(cr);

  // Score, in the 12-pixel font.
  hud_label(cr, "SCORE", hud_x(HUD_SCORE_AT.x), hud_y(HUD_SCORE_AT.y) - 18);
  inset(cr, hud_x(HUD_SCORE_AT.x) - 6, hud_y(HUD_SCORE_AT.y) - 14, 123, hud_y(HUD_SCORE_AT.y) + 6);
  // Weapons: the two gun lines and the missile line under them.
  hud_label(cr, "WEAPONS", hud_x(HUD_GUN_LINE_1_AT.x) - 2, hud_y(HUD_GUN_LINE_1_AT.y) - 16);
  inset(cr, hud_x(HUD_GUN_LINE_1_AT.x) - 5, hud_y(HUD_GUN_LINE_1_AT.y) - 12, 124, hud_y(HUD_MISSILES_AT.y) + 5);
  for (int k = 0; k < 2; ++k) {  // a pair of rounds beside the weapon list
    double x = 16 + k * 10, y = hud_y(HUD_GUN_LINE_1_AT.y) - 8;
    rounded_rect(cr, x, y, 6, 24, 3);
    set_rgb(cr, Rgb{1, 1, 1});
    cairo_fill_preserve(cr);
    set_rgb(cr, Rgb{0.1, 0.1, 0.1});
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
  // NAV map and the progress bar beside it.
  hud_label(cr, "NAV", hud_x(HUD_MAP_LEFT), hud_y(HUD_MAP_TOP) - 6);
  inset(cr, hud_x(HUD_MAP_LEFT) - 3, hud_y(HUD_MAP_TOP) - 3, hud_x(HUD_MAP_RIGHT) + 3, hud_y(HUD_MAP_BOTTOM) + 3);
  inset(cr, hud_x(HUD_PROGRESS_LEFT) - 3, hud_y(HUD_PROGRESS_BOTTOM + HUD_PROGRESS_HEIGHT) - 3,
        hud_x(HUD_PROGRESS_RIGHT) + 3, hud_y(HUD_PROGRESS_BOTTOM) + 3);
  set_rgb(cr, Rgb{0.1, 0.1, 0.12});
  cairo_set_line_width(cr, 1);
  for (int i = 0; i <= 10; ++i) {  // scale beside the progress bar, tenths of the NAV
    double y = hud_y(HUD_PROGRESS_BOTTOM + HUD_PROGRESS_HEIGHT * i / 10);
    cairo_move_to(cr, hud_x(HUD_PROGRESS_LEFT) - 12 + (i % 5 ? 4 : 0), y);
    cairo_line_to(cr, hud_x(HUD_PROGRESS_LEFT) - 5, y);
  }
  cairo_stroke(cr);
  // Gun energy: the bar with its percentage inside.
  hud_label(cr, "ENERGY", hud_x(HUD_MAP_LEFT), hud_y(HUD_ENERGY_BAR_TOP) - 6);
  inset(cr, hud_x(HUD_ENERGY_BAR_LEFT) - 2, hud_y(HUD_ENERGY_BAR_TOP) - 2, hud_x(ENERGY_BAR_RIGHT) + 2,
        hud_y(HUD_ENERGY_BAR_BOTTOM) + 2);
  lightning(cr, 9, hud_y(HUD_ENERGY_BAR_TOP) - 1);
  // Ship icon with its shield pips and readouts, and the damage line under them.
  hud_label(cr, "SHIELDS / HULL", hud_x(SHIELDS_LEFT), hud_y(SHIELDS_TOP) - 10);
  double sx0 = hud_x(SHIELDS_LEFT), sy0 = hud_y(SHIELDS_TOP) - 6, sx1 = 124, sy1 = hud_y(HUD_DAMAGE_AT.y) + 7;
  inset(cr, sx0, sy0, sx1, sy1);
  cairo_save(cr);  // faint range rings behind the icon
  rounded_rect(cr, sx0, sy0, sx1 - sx0, sy1 - sy0, 3);
  cairo_clip(cr);
  double cx = hud_x(ICON_CENTRE_X), cy = hud_y(ICON_CENTRE_Y);
  set_rgb(cr, Rgb{0.2, 0.2, 0.24});  // dim, so the shield readouts over them stay clear
  cairo_set_line_width(cr, 0.8);
  for (double r : {20.0, 34.0, 48.0}) {
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // Lower plate: vents and the maker's mark.
  for (int i = 0; i < 8; ++i) {
    double y = 512 + i * 8;
    rounded_rect(cr, 22, y, 84, 3.5, 1.5);
    set_rgb(cr, Rgb{0.08, 0.08, 0.1});
    cairo_fill(cr);
  }
  hud_label(cr, "KZRV  NAV-COM", 30, 588);
  for (double y : {24.0, 500.0, 578.0}) {
    rivet(cr, 14, y);
    rivet(cr, 118, y);
  }
  // Top plate: a warning light strip.
  rounded_rect(cr, 20, 12, 96, 8, 3);
  set_rgb(cr, Rgb{0.06, 0.06, 0.08});
  cairo_fill(cr);
  for (int i = 0; i < 6; ++i) glow_spot(cr, 28 + i * 16, 16, 5, Rgb{1, 1, 1}, i % 2 ? 0.5 : 0.9);
  return finish(c, HUD_PICTURE);
}

// Highscore panel: 512 x 256 texels for 0.18..0.82 x 0.22..0.65 of the screen. The rows
// are printed over it at baselines 0.52 - 0.02 i, in columns at x 0.30, 0.32, 0.52, 0.68.
constexpr double SCORES_LEFT = 0.18, SCORES_RIGHT = 0.82, SCORES_BOTTOM = 0.22, SCORES_TOP = 0.65;
double scores_x(double x) { return (x - SCORES_LEFT) / (SCORES_RIGHT - SCORES_LEFT) * 512; }
double scores_y(double y) { return (SCORES_TOP - y) / (SCORES_TOP - SCORES_BOTTOM) * 256; }
constexpr double FIRST_ROW_Y = 0.52, ROW_STEP = 0.02;
constexpr double PLACE_X = 0.30, NAME_X = 0.32, SHIP_X = 0.52, SCORE_COLUMN_X = 0.68;
constexpr double ROWS_LEFT = 0.285, ROWS_RIGHT = 0.80;  // the band the columns fill
double row_y(int i) { return scores_y(FIRST_ROW_Y - ROW_STEP * i); }

Picture highscore_panel() {
  Canvas c = new_canvas(512, 256);
  cairo_t* cr = c.cr;
  rounded_rect(cr, 6, 4, 500, 248, 14);
  fill_vertical_gradient(cr, 256, Rgb{0.16, 0.05, 0.1}, Rgb{0.04, 0.01, 0.05}, 0.9);
  set_rgb(cr, Rgb{1, 0.45, 0.55});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);

  draw_text(cr, "TOP PILOTS", 256, 38, ALIGN_CENTRE, caption_style(26));
  const double row_pitch = row_y(1) - row_y(0);
  for (int i = 0; i < 10; ++i) {  // a band behind every other row, under the 12-pixel letters
    double base = row_y(i);
    if (i % 2 == 0) {
      rounded_rect(cr, scores_x(ROWS_LEFT), base - row_pitch * 0.82, scores_x(ROWS_RIGHT) - scores_x(ROWS_LEFT),
                   row_pitch, 3);
      set_rgb(cr, Rgb{1, 0.5, 0.6}, 0.16);
      cairo_fill(cr);
    }
  }
  for (int i = 0; i < 3; ++i) {  // medals for the first three places
    double base = row_y(i);
    Rgb medal = i == 0 ? Rgb{1, 0.85, 0.3} : i == 1 ? Rgb{0.85, 0.88, 0.92} : Rgb{0.85, 0.5, 0.3};
    double x = scores_x(PLACE_X) - 14, y = base - 4.5;
    cairo_move_to(cr, x, y - 5);
    cairo_line_to(cr, x + 5, y);
    cairo_line_to(cr, x, y + 5);
    cairo_line_to(cr, x - 5, y);
    cairo_close_path(cr);
    set_rgb(cr, medal);
    cairo_fill(cr);
  }
  // Column headings just above the first row.
  double head = row_y(0) - row_pitch * 1.6;
  TextStyle st = label_style(11, Rgb{1, 0.72, 0.78});
  draw_text(cr, "#", scores_x(PLACE_X), head, ALIGN_LEFT, st);
  draw_text(cr, "PILOT", scores_x(NAME_X) + 8, head, ALIGN_LEFT, st);  // past the ". " before a name
  draw_text(cr, "SHIP", scores_x(SHIP_X), head, ALIGN_LEFT, st);
  draw_text(cr, "SCORE", scores_x(SCORE_COLUMN_X), head, ALIGN_LEFT, st);
  cairo_rectangle(cr, scores_x(ROWS_LEFT), head + 3, scores_x(ROWS_RIGHT) - scores_x(ROWS_LEFT), 1);
  set_rgb(cr, Rgb{1, 0.55, 0.62}, 0.8);
  cairo_fill(cr);
  draw_text(cr, "PRESS ESC TO RETURN", 256, 238, ALIGN_CENTRE, label_style(9, Rgb{1, 0.6, 0.68}));
  return finish(c, HIGHSCORE_PANEL_PICTURE);
}

// A key cap with its legend; returns the x after it.
double key_cap(cairo_t* cr, double x, double baseline, const char* legend) {
  TextStyle st = label_style(9, Rgb{0.15, 0.05, 0.08});
  st.tracking = 0.4;
  double w = std::max(14.0, text_width(cr, legend, st) + 8);
  rounded_rect(cr, x, baseline - 11, w, 14, 3);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, baseline - 11, 0, baseline + 3);
  add_stop(g, 0, Rgb{1, 0.96, 0.96});
  add_stop(g, 1, Rgb{0.75, 0.66, 0.7});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, Rgb{0.3, 0.05, 0.1});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  if (std::strlen(legend) == 1 && std::strchr("<>^v", legend[0])) {  // arrow keys: a drawn arrow
    double cx = x + w / 2, cy = baseline - 4, r = 3.5;
    double angle = legend[0] == '>' ? 0 : legend[0] == 'v' ? M_PI / 2 : legend[0] == '<' ? M_PI : -M_PI / 2;
    cairo_move_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    cairo_line_to(cr, cx + r * std::cos(angle + 2.3), cy + r * std::sin(angle + 2.3));
    cairo_line_to(cr, cx + r * std::cos(angle - 2.3), cy + r * std::sin(angle - 2.3));
    cairo_close_path(cr);
    set_rgb(cr, st.top);
    cairo_fill(cr);
  } else {
    draw_text(cr, legend, x + w / 2, baseline, ALIGN_CENTRE, st);
  }
  return x + w + 3;
}

// Pad buttons are dark with light marks, apart from the light key caps. Legends: S E W N a face
// button by its position (the one meant lit in a diamond of four), + the d-pad, @ the left
// stick, anything else a shoulder or middle button by name. Returns the x after it.
double pad_cap(cairo_t* cr, double x, double baseline, const char* legend) {
  const Rgb dark{0.2, 0.07, 0.12}, lit{1, 0.9, 0.92}, dim{0.62, 0.4, 0.46};
  const double cy = baseline - 4;
  const char* const face = std::strlen(legend) == 1 ? std::strchr("SEWN", legend[0]) : nullptr;
  if (face) {
    const double cx = x + 8, step = 4.6;
    const double dx[] = {0, step, -step, 0}, dy[] = {step, 0, 0, -step};  // S E W N
    for (int i = 0; i < 4; ++i) {
      const bool chosen = "SEWN"[i] == legend[0];
      cairo_arc(cr, cx + dx[i], cy + dy[i], chosen ? 3.1 : 2.2, 0, 2 * M_PI);
      set_rgb(cr, chosen ? lit : dim);
      cairo_fill(cr);
    }
    return x + 17;
  }
  if (std::strcmp(legend, "+") == 0) {  // d-pad
    cairo_rectangle(cr, x + 5, cy - 7, 4, 14);
    cairo_rectangle(cr, x, cy - 2, 14, 4);
    set_rgb(cr, lit);
    cairo_fill(cr);
    return x + 17;
  }
  if (std::strcmp(legend, "@") == 0) {  // left stick
    cairo_arc(cr, x + 7, cy, 6.5, 0, 2 * M_PI);
    set_rgb(cr, dark);
    cairo_fill_preserve(cr);
    set_rgb(cr, dim);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_arc(cr, x + 7, cy, 3.2, 0, 2 * M_PI);
    set_rgb(cr, lit);
    cairo_fill(cr);
    return x + 17;
  }
  const TextStyle st = label_style(7, lit);
  const double w = text_width(cr, legend, st) + 6;
  rounded_rect(cr, x, baseline - 11, w, 14, 7);
  set_rgb(cr, dark);
  cairo_fill_preserve(cr);
  set_rgb(cr, dim);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  draw_text(cr, legend, x + w / 2, baseline - 1, ALIGN_CENTRE, st);
  return x + w + 3;
}

// Each action with its default keys and, beside them, its pad buttons. The panel leaves the top of
// its picture clear for the settings' sixth entry, which stands above it.
Picture key_help() {
  Canvas c = new_canvas(256, 256);
  cairo_t* cr = c.cr;
  const double top = 48;
  rounded_rect(cr, 3, top, 250, 253 - top, 10);
  set_rgb(cr, Rgb{0.07, 0.02, 0.06}, 0.88);
  cairo_fill_preserve(cr);
  set_rgb(cr, Rgb{1, 0.45, 0.55});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  draw_text(cr, "DEFAULT CONTROLS", 128, top + 20, ALIGN_CENTRE, caption_style(14), 236);
  struct Row {
    const char* keys[4];
    const char* pad[2];
    const char* does;
  };
  const Row rows[] = {
      {{"<", ">", "^", "v"}, {"+", "@"}, "STEER THE FIGHTER"},
      {{"SPACE"}, {"S"}, "FIRE GUNS"},
      {{"G"}, {"W"}, "SWITCH GUNS"},
      {{"F"}, {"N"}, "FULL GUNS (BOTH TYPES)"},
      {{"M"}, {"E"}, "MISSILES (NONE FITTED)"},
      {{"F5", "F6"}, {"LB", "RB"}, "SOUND / MUSIC ON-OFF"},
      {{"F7", "F8"}, {"LT", "RT"}, "SOUND / MUSIC VOLUME"},
      {{"ESC"}, {"START"}, "QUIT PROMPT (PAUSE)"},
      {{"Y", "N"}, {"N", "E"}, "QUIT / FLY ON"},
      {{"ENTER"}, {"START"}, "RESTART (GAME OVER)"},
  };
  double y = top + 40;
  for (const Row& r : rows) {
    double x = 9;
    for (const char* k : r.keys)
      if (k) x = key_cap(cr, x, y, k);
    x = 79;
    for (const char* b : r.pad)
      if (b) x = pad_cap(cr, x, y, b);
    draw_text(cr, r.does, 117, y, ALIGN_LEFT, label_style(9, Rgb{1, 0.88, 0.9}), 130);
    y += 16;
  }
  return finish(c, SETTINGS_KEY_HELP_PICTURE);
}

// The panel behind the controls screen's table: drawn at the 704 x 480 pixels it is shown at and
// squeezed into its 512 x 512 texels (the largest a picture has), so it is shown with round
// corners and even rims.
Picture controls_panel() {
  Canvas c = new_canvas(512, 512);
  cairo_t* cr = c.cr;
  constexpr double SHOWN_W = 704, SHOWN_H = 480;
  cairo_scale(cr, 512 / SHOWN_W, 512 / SHOWN_H);
  rounded_rect(cr, 3, 3, SHOWN_W - 6, SHOWN_H - 6, 14);
  fill_vertical_gradient(cr, SHOWN_H, Rgb{0.16, 0.05, 0.1}, Rgb{0.04, 0.01, 0.05}, 0.9);
  set_rgb(cr, Rgb{1, 0.45, 0.55});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  return finish(c, CONTROLS_PANEL_PICTURE);
}

// NAV maps: 64 x 128 texels shown 64 x 96 pixels; drawn in pixels and squeezed.
Picture nav_map(int nav) {
  Canvas c = new_canvas(64, 128);
  cairo_t* cr = c.cr;
  cairo_scale(cr, 1, 128.0 / 96.0);
  cairo_rectangle(cr, 0, 0, 64, 96);
  cairo_pattern_t* bg = cairo_pattern_create_radial(32, 48, 4, 32, 48, 60);
  add_stop(bg, 0, Rgb{0.1, 0.12, 0.2});
  add_stop(bg, 1, Rgb{0.02, 0.02, 0.05});
  cairo_set_source(cr, bg);
  cairo_fill(cr);
  cairo_pattern_destroy(bg);
  set_rgb(cr, Rgb{0.3, 0.5, 0.7}, 0.35);
  cairo_set_line_width(cr, 0.6);
  for (int i = 8; i < 96; i += 12) {
    cairo_move_to(cr, 0, i);
    cairo_line_to(cr, 64, i);
  }
  for (int i = 8; i < 64; i += 12) {
    cairo_move_to(cr, i, 0);
    cairo_line_to(cr, i, 96);
  }
  cairo_stroke(cr);
  Rng rng(700 + nav);
  int rocks = nav == 1 ? 26 : 10;
  for (int i = 0; i < rocks; ++i) {  // the rock field
    double x = nav == 1 ? rng.range(6, 58) : (rng.chance(0.5) ? rng.range(4, 14) : rng.range(50, 60));
    double y = rng.range(16, 78);
    cairo_arc(cr, x, y, rng.range(0.8, 2.2), 0, 2 * M_PI);
    set_rgb(cr, Rgb{0.75, 0.65, 0.6});
    cairo_fill(cr);
  }
  if (nav == 2)
    for (int i = 0; i < 4; ++i) {  // raiders
      double x = 22 + (i % 2) * 18, y = 24 + i * 12;
      cairo_move_to(cr, x, y + 4);
      cairo_line_to(cr, x + 4, y - 3);
      cairo_line_to(cr, x - 4, y - 3);
      cairo_close_path(cr);
      set_rgb(cr, Rgb{1, 0.25, 0.25});
      cairo_fill(cr);
    }
  // The route: from the start at the bottom to the NAV point at the top.
  set_rgb(cr, Rgb{1, 0.85, 0.4});
  cairo_set_line_width(cr, 1.2);
  double dash[2] = {3, 2};
  cairo_set_dash(cr, dash, 2, 0);
  cairo_move_to(cr, 32, 90);
  cairo_curve_to(cr, 20, 70, 44, 40, 32, 14);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
  glow_spot(cr, 32, 12, 7, Rgb{1, 0.8, 0.3}, 0.9);
  cairo_arc(cr, 32, 12, 3.5, 0, 2 * M_PI);
  set_rgb(cr, Rgb{1, 1, 0.85});
  cairo_stroke(cr);
  cairo_move_to(cr, 29, 93);
  cairo_line_to(cr, 32, 86);
  cairo_line_to(cr, 35, 93);
  cairo_close_path(cr);
  set_rgb(cr, Rgb{0.6, 1, 0.7});
  cairo_fill(cr);
  TextStyle st = label_style(8, Rgb{1, 1, 1});
  st.tracking = 0.5;
  draw_text(cr, nav == 1 ? "NAV 1" : "NAV 2", 2, 8, ALIGN_LEFT, st);
  return finish(c, NAV_MAP_PICTURES[nav - 1]);
}

}  // namespace

void make_panel_pictures(std::vector<Picture>& out) {
  out.push_back(controls_panel());
  out.push_back(key_help());
  out.push_back(highscore_panel());
  out.push_back(hud_frame());
  out.push_back(nav_map(1));
  out.push_back(nav_map(2));
}
