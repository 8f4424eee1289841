// Lettered pictures: the intro logos, the title, menu captions and value words, digits.
#include "draw.h"
#include "pictures.h"
#include "rng.h"
#include "ships.h"
#include "media/asset_names.h"

#include <cmath>
#include <string>

namespace {

// A whole picture holding one caption, vertically centred on its baseline.
Picture caption(const std::string& file, int w, int h, const char* text, double size, Align align,
                double x = -1) {
  Canvas c = new_canvas(w, h);
  // The margin grows with the lettering, and a negative x selects the default start: the middle
  // for centred text, otherwise one margin in from the left edge.
  double pad = size * 0.3;
  double left = x >= 0 ? x : (align == ALIGN_CENTRE ? w / 2.0 : pad);
  // Dropping the baseline 0.36 of the size below the middle makes the capitals look centred in the
  // height: size 22 in a 32-pixel box gives 16 + 7.92 = 23.92.
  double baseline = h / 2.0 + size * 0.36;
  // For left-aligned text the last argument is the room up to the right margin. A menu entry with
  // w 256, x 40 and size 22 has a pad of 6.6 and so 209.4 pixels.
  draw_text(c.cr, text, left, baseline, align, caption_style(size), w - left - pad);
  return finish(c, file);
}

// Chrome lettering for the big marks: white top, a bright horizon, red depths.
TextStyle chrome_style(double size) {
  // Fields not set below, such as tracking and outline width, keep their caption_style values for
  // this size.
  TextStyle st = caption_style(size);
  st.top = Rgb{1.0, 0.93, 0.95};
  st.bottom = Rgb{0.75, 0.1, 0.2};
  st.outline = Rgb{0.18, 0.0, 0.05};
  st.glow = Rgb{1.0, 0.15, 0.3};
  st.glow_alpha = 0.6;
  return st;
}

// Draws chrome letters and a horizon line of light across their middle.
void chrome_text(cairo_t* cr, const char* text, double x, double baseline, Align align, double size,
                 double max_width) {
  draw_text(cr, text, x, baseline, align, chrome_style(size), max_width);
  // The second pass repeats the text with the same position, alignment and width limit, so its
  // letters fall exactly on the first ones. Outline and glow are switched off so that the light
  // stays inside the letter shapes.
  TextStyle shine = chrome_style(size);
  shine.outline_width = 0;
  shine.glow_width = 0;
  shine.top = Rgb{1, 1, 1};
  shine.bottom = Rgb{1, 0.85, 0.9};
  cairo_save(cr);
  // The clip leaves only a thin band of the second pass visible. At size 118 on baseline 152 it
  // starts at y 102.44 and is 8.26 high; 4096 is simply wider than the canvases used here. A clip
  // can only be narrowed, so the save and restore around it are what let later drawing reach the
  // whole picture again.
  cairo_rectangle(cr, 0, baseline - size * 0.42, 4096, size * 0.07);
  cairo_clip(cr);
  draw_text(cr, text, x, baseline, align, shine, max_width);
  cairo_restore(cr);
}

// A glow with two crossing rays and a white centre; r scales everything except the line width.
// With r = 10 the horizontal ray reaches 30 pixels each way and the vertical one 16.
void star_flare(cairo_t* cr, double x, double y, double r, Rgb c) {
  glow_spot(cr, x, y, r, c, 0.9);
  cairo_set_line_width(cr, 1.2);
  for (int k = 0; k < 2; ++k) {
    // The gradient fades out at 3r, just where the horizontal ray ends. The vertical ray stops at
    // 1.6r, so its tips are still about half opaque.
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r * 3);
    add_stop(g, 0, Rgb{1, 1, 1}, 1);
    add_stop(g, 1, c, 0);
    cairo_set_source(cr, g);
    if (k == 0) {
      cairo_move_to(cr, x - r * 3, y);
      cairo_line_to(cr, x + r * 3, y);
    } else {
      cairo_move_to(cr, x, y - r * 1.6);
      cairo_line_to(cr, x, y + r * 1.6);
    }
    cairo_stroke(cr);
    cairo_pattern_destroy(g);
  }
  glow_spot(cr, x, y, r * 0.3, Rgb{1, 1, 1}, 1);
}

// Strokes part of a tilted ellipse between two angles in radians. Since y points down, 0 to pi is
// the lower half and pi to 2 pi the upper half, which lets the caller paint lettering between the
// two calls. alpha scales the opacity of the whole stroke.
void orbit(cairo_t* cr, double from, double to, double alpha) {
  cairo_save(cr);
  cairo_translate(cr, 256, 112);
  cairo_rotate(cr, -0.12);
  cairo_scale(cr, 232, 62);
  // cairo_arc would draw a line from an existing current point to the start of the arc, so the
  // path is emptied first.
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 1, from, to);
  // The path survives the restore but the scaling does not. Stroking before this line would
  // stretch the pen by 232 across and 62 down instead of giving an even 4-pixel line.
  cairo_restore(cr);
  // Given in picture pixels, as the transform is gone by now; 20 to 492 just encloses the ring's
  // 256 ± 232.
  cairo_pattern_t* ring = cairo_pattern_create_linear(20, 0, 492, 0);
  add_stop(ring, 0, Rgb{1, 0.3, 0.4}, 0.1 * alpha);
  add_stop(ring, 0.5, Rgb{1, 0.5, 0.6}, 0.95 * alpha);
  add_stop(ring, 1, Rgb{1, 0.3, 0.4}, 0.3 * alpha);
  cairo_set_source(cr, ring);
  cairo_set_line_width(cr, 4);
  // The round cap stays set on the context, so strokes made after this call have it too unless
  // they choose another.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  cairo_pattern_destroy(ring);
}

Picture maker_logo() {
  Canvas c = new_canvas(512, 256);
  cairo_t* cr = c.cr;
  // An orbit ring around the letters: its far half behind them, its near half in front.
  orbit(cr, M_PI, 2 * M_PI, 0.5);
  chrome_text(cr, "KZRV", 256, 152, ALIGN_CENTRE, 118, 470);
  orbit(cr, 0, M_PI, 1.0);
  star_flare(cr, 448, 84, 10, Rgb{1, 0.5, 0.6});
  // Maker line under a thin rule.
  cairo_pattern_t* rule = cairo_pattern_create_linear(96, 0, 416, 0);
  add_stop(rule, 0, Rgb{1, 0.4, 0.5}, 0);
  add_stop(rule, 0.5, Rgb{1, 0.6, 0.7}, 1);
  add_stop(rule, 1, Rgb{1, 0.4, 0.5}, 0);
  cairo_set_source(cr, rule);
  // The bar covers the same 96 to 416 as its gradient, so it fades to nothing at both ends without
  // a visible edge.
  cairo_rectangle(cr, 96, 180, 320, 2);
  cairo_fill(cr);
  TextStyle sub = caption_style(22);
  sub.tracking = 14;
  sub.glow_width = 4;
  draw_text(cr, "STUDIOS", 256, 214, ALIGN_CENTRE, sub);
  return finish(c, MAKER_LOGO_PICTURE);
}

// A plain rounded badge: dark glass, a light rim.
void badge(cairo_t* cr, double w, double h, double r) {
  // The 2-pixel rim is centred on this path and reaches 1 pixel outside it. The inset of 1.5
  // therefore keeps it half a pixel clear of the picture's edge. The path has to outlast the
  // gradient fill, because the rim strokes it again.
  rounded_rect(cr, 1.5, 1.5, w - 3, h - 3, r);
  fill_vertical_gradient(cr, h, Rgb{0.22, 0.2, 0.26}, Rgb{0.06, 0.05, 0.08});
  set_rgb(cr, Rgb{0.85, 0.8, 0.85});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
}

Picture gl_badge() {
  Canvas c = new_canvas(128, 64);
  badge(c.cr, 128, 64, 10);
  draw_text(c.cr, "POWERED BY", 64, 20, ALIGN_CENTRE, label_style(10, Rgb{0.8, 0.78, 0.82}));
  TextStyle st = caption_style(26);
  st.glow_width = 0;
  st.outline_width = 1.2;
  st.face = PLAIN_FONT;
  st.tracking = 0;
  draw_text(c.cr, "OpenGL", 64, 49, ALIGN_CENTRE, st, 112);
  return finish(c, OPENGL_LOGO_PICTURE);
}

// The sound library's badge: a speaker sending waves, and its name.
Picture sound_badge() {
  Canvas c = new_canvas(64, 64);
  cairo_t* cr = c.cr;
  badge(cr, 64, 64, 9);
  set_rgb(cr, Rgb{1, 0.85, 0.88});
  // The speaker is symmetrical about y = 18 (14 and 22, 7 and 29), the height on which the waves
  // are centred; move both together.
  cairo_move_to(cr, 15, 14);
  cairo_line_to(cr, 21, 14);
  cairo_line_to(cr, 29, 7);
  cairo_line_to(cr, 29, 29);
  cairo_line_to(cr, 21, 22);
  cairo_line_to(cr, 15, 22);
  cairo_close_path(cr);
  cairo_fill(cr);
  cairo_set_line_width(cr, 2.2);
  for (int k = 0; k < 3; ++k) {
    set_rgb(cr, Rgb{1, 0.45 + 0.15 * k, 0.55 + 0.1 * k}, 1.0 - 0.2 * k);
    // Arcs of radius 6, 11 and 16 open to the right, about 46 degrees up and down, each paler and
    // more transparent than the last. Stroking inside the loop clears the path, so no line joins
    // one arc to the next.
    cairo_arc(cr, 29, 18, 6 + 5 * k, -0.8, 0.8);
    cairo_stroke(cr);
  }
  TextStyle st = caption_style(15);
  st.glow_width = 0;
  st.outline_width = 1;
  st.face = PLAIN_FONT;
  st.tracking = 0;
  draw_text(cr, "SDL_mixer", 32, 50, ALIGN_CENTRE, st, 56);
  return finish(c, SOUND_LOGO_PICTURE);
}

Picture title_logo() {
  Canvas c = new_canvas(512, 64);
  // The limit of 496 around x = 256 keeps the title between 8 and 504.
  chrome_text(c.cr, "VEYRANT ARCADE", 256, 48, ALIGN_CENTRE, 46, 496);
  return finish(c, TITLE_LOGO_PICTURE);
}

// An arrowhead pointing right, with its tip at (27, 16) and a notch in its back at (11, 16). The
// glow is painted first so that it shows only around the arrow, and the fill keeps the path for
// the dark outline.
Picture pointer() {
  Canvas c = new_canvas(32, 32);
  cairo_t* cr = c.cr;
  glow_spot(cr, 14, 16, 14, Rgb{1, 0.2, 0.3}, 0.55);
  cairo_move_to(cr, 6, 6);
  cairo_line_to(cr, 27, 16);
  cairo_line_to(cr, 6, 26);
  cairo_line_to(cr, 11, 16);
  cairo_close_path(cr);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 6, 0, 26);
  add_stop(g, 0, Rgb{1, 1, 1});
  add_stop(g, 1, Rgb{1, 0.55, 0.62});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, Rgb{0.3, 0.02, 0.08});
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
  return finish(c, POINTER_PICTURE);
}

// d must be 0 to 9: it both indexes the file names and is added to '0' to make the one character
// drawn, so 10 would give ':'.
Picture digit(int d) {
  Canvas c = new_canvas(16, 16);
  TextStyle st = caption_style(21);  // as large as the box allows: it is shown 16 x 12 pixels
  st.glow_width = 0;
  st.outline_width = 1.1;
  st.tracking = 0;
  char text[2] = {char('0' + d), 0};
  draw_text(c.cr, text, 8, 15.5, ALIGN_CENTRE, st);
  return finish(c, DIGIT_PICTURES[d]);
}

}  // namespace

void make_logo_pictures(std::vector<Picture>& out) {
  out.push_back(maker_logo());
  out.push_back(gl_badge());
  out.push_back(sound_badge());
  out.push_back(title_logo());
}

void make_menu_pictures(std::vector<Picture>& out) {
  out.push_back(pointer());
  // Texts and file names are paired by index alone, so a change of order here needs the same
  // change in MAIN_MENU_ENTRY_PICTURES.
  const char* main_items[6] = {"START GAME", "SELECT STAGE", "SETTINGS", "HIGHSCORES", "CREDITS", "EXIT GAME"};
  for (int i = 0; i < 6; ++i)  // left-aligned after the pointer's reach into the box
    out.push_back(caption(MAIN_MENU_ENTRY_PICTURES[i], 256, 32, main_items[i], 22, ALIGN_LEFT, 40));
  struct Word {
    const char* file;
    int w;
    const char* text;
  };
  // The width is also the limit for the text: at size 20 the margins are 6 pixels each, so a
  // 64-pixel picture leaves 52 for its word and a 128-pixel one 116.
  const Word words[] = {
      {SETTINGS_SOUND_PICTURE, 128, "SOUND"},
      {SETTINGS_MUSIC_PICTURE, 128, "MUSIC"},
      {SETTINGS_SOUND_VOLUME_PICTURE, 256, "SOUND VOLUME"},
      {SETTINGS_MUSIC_VOLUME_PICTURE, 256, "MUSIC VOLUME"},
      {SETTINGS_VIDEO_PICTURE, 128, "VIDEO"},
      {SETTINGS_OFF_PICTURE, 64, "OFF"},
      {SETTINGS_ON_PICTURE, 64, "ON"},
      {SETTINGS_WINDOWED_PICTURE, 256, "WINDOWED"},
      {SETTINGS_FULL_SCREEN_PICTURE, 256, "FULL SCREEN"},
      {SETTINGS_CONTROLS_PICTURE, 256, "CONTROLS"},
  };
  for (const Word& w : words)
    out.push_back(caption(w.file, w.w, 32, w.text, 20, ALIGN_LEFT));
  // The restart notice: smaller, within the part of its box that stays on screen.
  Canvas c = new_canvas(256, 32);
  TextStyle st = caption_style(14);
  st.top = Rgb{1.0, 0.85, 0.6};
  st.bottom = Rgb{1.0, 0.6, 0.4};
  // Starting at 4 with at most 228 pixels, the text ends by x = 232 and leaves the last 24 pixels
  // empty.
  draw_text(c.cr, "RESTART THE GAME TO APPLY", 4, 21, ALIGN_LEFT, st, 228);
  out.push_back(finish(c, SETTINGS_RESTART_PICTURE));
  for (int d = 0; d <= 9; ++d) out.push_back(digit(d));
}

// Banners and headings drawn by the flight and the ship selection.
void make_banner_pictures(std::vector<Picture>& out) {
  Canvas c = new_canvas(512, 32);
  cairo_t* cr = c.cr;
  for (int side = 0; side < 2; ++side) {  // rules leading in to the title from both edges
    // Each gradient runs from its edge to the middle, but the rule covers only 8 to 64, or its
    // mirror image 448 to 504. It thus rises from almost nothing to about a quarter of full
    // opacity.
    cairo_pattern_t* g = cairo_pattern_create_linear(side ? 512 : 0, 0, 256, 0);
    add_stop(g, 0, Rgb{1, 0.3, 0.4}, 0);
    add_stop(g, 1, Rgb{1, 0.55, 0.62}, 1);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, side ? 448 : 8, 15, 56, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
  }
  // At most 360 pixels around 256 is 76 to 436, which leaves 12 pixels between the title and each
  // rule.
  draw_text(cr, "STAGE 1  -  ASTEROID DRIFT", 256, 24, ALIGN_CENTRE, caption_style(21), 360);
  out.push_back(finish(c, STAGE1_PICTURE));
  out.push_back(caption(NAV_COMPLETE_PICTURE, 256, 32, "NAV COMPLETE", 22, ALIGN_CENTRE));
  out.push_back(caption(GAME_OVER_PICTURE, 256, 32, "GAME OVER", 24, ALIGN_CENTRE));
  // Under those two banners, in their lettering, for a flight flown with an assist.
  Canvas a = new_canvas(256, 64);
  draw_text(a.cr, "ASSISTED FLIGHT", 128, 24, ALIGN_CENTRE, caption_style(16), 240);
  draw_text(a.cr, "NOT ENTERED IN THE HIGHSCORES", 128, 46, ALIGN_CENTRE, caption_style(11), 240);
  out.push_back(finish(a, ASSISTED_NOTICE_PICTURE));

  Canvas q = new_canvas(128, 32);
  draw_text(q.cr, "QUIT?", 4, 22, ALIGN_LEFT, caption_style(16));
  for (int k = 0; k < 2; ++k) {  // the two answer keys as key caps
    // The caps cover 68 to 92 and 98 to 122; x + 12 below is the middle of a cap.
    double x = 68 + k * 30;
    rounded_rect(q.cr, x, 6, 24, 20, 4);
    set_rgb(q.cr, Rgb{0.9, 0.86, 0.88});
    cairo_fill_preserve(q.cr);
    set_rgb(q.cr, Rgb{0.3, 0.02, 0.08});
    cairo_set_line_width(q.cr, 1.5);
    cairo_stroke(q.cr);
    TextStyle key = label_style(14, Rgb{0.25, 0.0, 0.06});
    key.tracking = 0;
    draw_text(q.cr, k ? "N" : "Y", x + 12, 21, ALIGN_CENTRE, key);
  }
  out.push_back(finish(q, QUIT_QUESTION_PICTURE));
  out.push_back(caption(SELECT_SHIP_HEADING_PICTURE, 512, 32, "SELECT YOUR FIGHTER", 24, ALIGN_CENTRE));
  out.push_back(caption(CONTROLS_HEADING_PICTURE, 512, 32, "CONTROLS", 24, ALIGN_CENTRE));
}

// Painted from back to front: sky, two nebula glows, stars, ships, lettering. The picture is
// returned to the caller instead of being added to a list.
Picture make_launcher_banner() {
  Canvas c = new_canvas(355, 65);
  cairo_t* cr = c.cr;
  cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 355, 65);
  add_stop(sky, 0, Rgb{0.02, 0.01, 0.05});
  add_stop(sky, 1, Rgb{0.1, 0.02, 0.07});
  cairo_set_source(cr, sky);
  cairo_paint(cr);
  cairo_pattern_destroy(sky);
  glow_spot(cr, 290, 20, 70, Rgb{0.55, 0.08, 0.22}, 0.45);
  glow_spot(cr, 60, 60, 50, Rgb{0.3, 0.05, 0.25}, 0.4);
  Rng rng(355065);
  for (int i = 0; i < 90; ++i) {
    // One random value sets both colour and opacity, so dim stars are also more transparent: 1.0
    // gives (1, 0.7, 0.7) opaque, 0.4 gives (0.58, 0.4, 0.4) at 0.4.
    double v = rng.range(0.4, 1.0);
    set_rgb(cr, Rgb{0.7 * v + 0.3, 0.5 * v + 0.2, 0.5 * v + 0.2}, v);
    cairo_arc(cr, rng.range(0, 355), rng.range(0, 65), rng.range(0.3, 0.9), 0, 2 * M_PI);
    cairo_fill(cr);
  }
  draw_ship(cr, ART_SARUNE, 314, 36, 46, showcase_palette(ART_SARUNE));
  // Drawn second, so this ship lies in front wherever the two overlap.
  draw_ship(cr, ART_TESSALINE, 278, 44, 34, showcase_palette(ART_TESSALINE));
  // The limit of 245 from x = 14 ends the title by 259, short of the ships on the right.
  chrome_text(cr, "VEYRANT ARCADE", 14, 38, ALIGN_LEFT, 27, 245);
  draw_text(cr, "PILOT LAUNCHER", 16, 56, ALIGN_LEFT, label_style(10, Rgb{1, 0.7, 0.75}));
  return finish(c, "vya_banner.jpg");
}

// size must be above zero, since cairo rejects a scale of 0. Line widths scale as well: the 2-unit
// rim is half a pixel at size 16 and 4 pixels at 128. The corners outside the disc are left
// unpainted.
Picture make_launcher_icon(int size, const std::string& file) {
  Canvas c = new_canvas(size, size);
  cairo_t* cr = c.cr;
  cairo_scale(cr, size / 64.0, size / 64.0);  // drawn on a 64 x 64 grid at every size
  cairo_arc(cr, 32, 32, 30, 0, 2 * M_PI);
  // The inner circle sits up and to the left of the disc's centre, which puts the light there and
  // makes the disc look rounded.
  cairo_pattern_t* g = cairo_pattern_create_radial(26, 24, 2, 32, 32, 30);
  add_stop(g, 0, Rgb{0.35, 0.06, 0.15});
  add_stop(g, 1, Rgb{0.05, 0.01, 0.05});
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, Rgb{1, 0.45, 0.55});
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  draw_ship(cr, ART_SARUNE, 32, 32, 46, showcase_palette(ART_SARUNE));
  return finish(c, file);
}
