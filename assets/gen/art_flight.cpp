// Flight pictures: the craft, the rocks, the shield glow and the shots; and the ship
// selection's large pictures and name captions.
#include "draw.h"
#include "pictures.h"
#include "rocks.h"
#include "ships.h"
#include "media/asset_names.h"

#include <algorithm>
#include <cmath>

namespace {

// What the ship selection tells about each fighter; the bars compare the ships' values.
struct ShipSheet {
  const char* name;
  const char* role;   // weight class, under the name
  const char* duty;   // what it is built for, over its data
  const char* guns;
  double speed;
  int shield, hull, energy;
};
const ShipSheet SHIP_SHEETS[3] = {
    {"SARUNE", "LIGHT FIGHTER", "INTERCEPTOR", "LASER + ION", 0.02, 200, 80, 100},
    {"MORRASK", "MEDIUM FIGHTER", "STRIKE FIGHTER", "LASER + ION", 0.015, 220, 100, 150},
    {"TESSALINE", "HEAVY FIGHTER", "HEAVY GUNSHIP", "LASER + NEUTRON", 0.01, 280, 160, 200},
};
constexpr double MAX_SPEED = 0.02;
constexpr int MAX_SHIELD = 280, MAX_HULL = 160, MAX_ENERGY = 200;

// Flight ships fill their quad: the picture is shown 48 pixels square.
Picture flight_ship(int art, const char* file) {
  Canvas c = new_canvas(64, 64);
  draw_ship(c.cr, art, 32, 32, 62, flight_palette(art));
  return finish(c, file);
}

void stat_bar(cairo_t* cr, double x, double y, const char* label, double fraction) {
  draw_text(cr, label, x, y, ALIGN_LEFT, label_style(12, Rgb{1, 0.85, 0.88}));
  double bx = x + 84, bw = 120;
  rounded_rect(cr, bx, y - 10, bw, 10, 3);
  set_rgb(cr, Rgb{0.1, 0.05, 0.08});
  cairo_fill_preserve(cr);
  set_rgb(cr, Rgb{0.5, 0.3, 0.35});
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  int segments = 12, lit = int(std::lround(fraction * segments));
  for (int i = 0; i < lit; ++i) {
    cairo_rectangle(cr, bx + 2 + i * (bw - 4) / segments, y - 8, (bw - 4) / segments - 2, 6);
    set_rgb(cr, mix(Rgb{1, 0.45, 0.5}, Rgb{1, 0.9, 0.8}, double(i) / segments));
    cairo_fill(cr);
  }
}

// The ship selection's picture: the fighter large on a display panel with its data.
Picture big_ship(int art) {
  const ShipSheet& s = SHIP_SHEETS[art];
  Canvas c = new_canvas(512, 256);
  cairo_t* cr = c.cr;
  rounded_rect(cr, 4, 4, 504, 248, 14);
  fill_vertical_gradient(cr, 256, Rgb{0.1, 0.04, 0.09}, Rgb{0.03, 0.01, 0.04}, 0.88);
  set_rgb(cr, Rgb{1, 0.4, 0.5}, 0.8);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  // Hangar grid under the ship.
  cairo_save(cr);
  rounded_rect(cr, 14, 14, 228, 228, 10);
  cairo_clip(cr);
  glow_spot(cr, 128, 128, 130, Rgb{0.6, 0.12, 0.25}, 0.5);
  set_rgb(cr, Rgb{1, 0.45, 0.55}, 0.22);
  cairo_set_line_width(cr, 1);
  for (int i = 0; i <= 256; i += 19) {
    cairo_move_to(cr, i + 0.5, 0);
    cairo_line_to(cr, i + 0.5, 256);
    cairo_move_to(cr, 0, i + 0.5);
    cairo_line_to(cr, 256, i + 0.5);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  draw_ship(cr, art, 128, 128, 226, showcase_palette(art));

  double x = 262;
  draw_text(cr, s.duty, x, 44, ALIGN_LEFT, caption_style(20), 236);
  stat_bar(cr, x, 88, "SPEED", s.speed / MAX_SPEED);
  stat_bar(cr, x, 114, "SHIELDS", double(s.shield) / MAX_SHIELD);
  stat_bar(cr, x, 140, "HULL", double(s.hull) / MAX_HULL);
  stat_bar(cr, x, 166, "ENERGY", double(s.energy) / MAX_ENERGY);
  draw_text(cr, "GUNS", x, 204, ALIGN_LEFT, label_style(12, Rgb{1, 0.85, 0.88}));
  draw_text(cr, s.guns, x + 84, 204, ALIGN_LEFT, label_style(12, Rgb{1, 1, 1}), 150);
  return finish(c, BIG_SHIP_PICTURES[art]);
}

Picture ship_name(int art) {
  const ShipSheet& s = SHIP_SHEETS[art];
  Canvas c = new_canvas(512, 64);
  TextStyle st = caption_style(36);
  st.tracking = 8;
  draw_text(c.cr, s.name, 256, 38, ALIGN_CENTRE, st, 480);
  TextStyle sub = label_style(13, Rgb{1, 0.7, 0.75});
  sub.tracking = 4;
  draw_text(c.cr, s.role, 256, 58, ALIGN_CENTRE, sub, 480);
  return finish(c, SHIP_NAME_PICTURES[art]);
}

Picture rock(const char* file, int w, int h, uint64_t seed) {
  Canvas c = new_canvas(w, h);
  draw_rock(c.cr, w / 2.0, h / 2.0, w - 2, h - 2, seed);
  return finish(c, file);
}

// The shield flash: one colour, so alpha only. s runs along the protected side, t from
// the hull outward; the band bulges outward in the middle like a bubble.
Picture shield_glow() {
  const int w = 64, h = 16;
  Canvas c = new_canvas(w, h);
  cairo_surface_flush(c.surface);
  unsigned char* data = cairo_image_surface_get_data(c.surface);
  int stride = cairo_image_surface_get_stride(c.surface);
  for (int row = 0; row < h; ++row) {
    double t = 1.0 - (row + 0.5) / h;  // the file's bottom row (t = 0) touches the hull
    for (int col = 0; col < w; ++col) {
      double s = (col + 0.5) / w, u = 2 * s - 1;
      double along = std::pow(std::max(0.0, 1 - u * u), 0.5);
      double peak = 0.15 + 0.45 * (1 - u * u);
      double d = (t - peak) / 0.18;
      double band = std::exp(-d * d) + 0.35 * std::max(0.0, peak - t) / peak;
      double a = std::min(1.0, along * band);
      uint32_t v = uint32_t(std::lround(a * 255));
      reinterpret_cast<uint32_t*>(data + size_t(row) * stride)[col] = (v << 24) | (v << 16) | (v << 8) | v;
    }
  }
  cairo_surface_mark_dirty(c.surface);
  return finish(c, SHIELD_GLOW_PICTURE, 1);
}

// Shots are tiny: a bright core in a coloured body, each gun its own colour and shape.
Picture shot(const char* file, int w, int h, Rgb body, Rgb core, int shape) {
  Canvas c = new_canvas(w, h);
  cairo_t* cr = c.cr;
  if (shape == 0) {  // laser: a slim bolt, pointed at both ends
    cairo_move_to(cr, w / 2.0, 0);
    cairo_line_to(cr, w, 2);
    cairo_line_to(cr, w, h - 2);
    cairo_line_to(cr, w / 2.0, h);
    cairo_line_to(cr, 0, h - 2);
    cairo_line_to(cr, 0, 2);
    cairo_close_path(cr);
    set_rgb(cr, body);
    cairo_fill(cr);
    cairo_rectangle(cr, 1, 1, w - 2, h - 3);
    set_rgb(cr, core);
    cairo_fill(cr);
  } else if (shape == 1) {  // ion: a round ball
    cairo_arc(cr, w / 2.0, h / 2.0, w / 2.0, 0, 2 * M_PI);
    set_rgb(cr, body);
    cairo_fill(cr);
    cairo_arc(cr, w / 2.0 - 0.5, h / 2.0 - 0.5, w / 4.0, 0, 2 * M_PI);
    set_rgb(cr, core);
    cairo_fill(cr);
  } else {  // neutron: a four-pointed star
    cairo_move_to(cr, w / 2.0, 0);
    cairo_line_to(cr, w / 2.0 + 1.5, h / 2.0 - 1.5);
    cairo_line_to(cr, w, h / 2.0);
    cairo_line_to(cr, w / 2.0 + 1.5, h / 2.0 + 1.5);
    cairo_line_to(cr, w / 2.0, h);
    cairo_line_to(cr, w / 2.0 - 1.5, h / 2.0 + 1.5);
    cairo_line_to(cr, 0, h / 2.0);
    cairo_line_to(cr, w / 2.0 - 1.5, h / 2.0 - 1.5);
    cairo_close_path(cr);
    set_rgb(cr, body);
    cairo_fill(cr);
    cairo_rectangle(cr, w / 2.0 - 1.5, h / 2.0 - 1.5, 3, 3);
    set_rgb(cr, core);
    cairo_fill(cr);
  }
  return finish(c, file);
}

}  // namespace

void make_flight_pictures(std::vector<Picture>& out) {
  for (int art = ART_SARUNE; art <= ART_TESSALINE; ++art) out.push_back(flight_ship(art, FIGHTER_PICTURES[art]));
  out.push_back(flight_ship(ART_GHARN, GHARN_PICTURE));
  out.push_back(rock(ROCK_SMALL_PICTURE, 64, 64, 11));
  out.push_back(rock(ROCK_LARGE_PICTURE, 256, 128, 22));
  out.push_back(rock(ROCK_MEDIUM_PICTURE, 128, 128, 33));
  out.push_back(shield_glow());
  out.push_back(shot(GUN_LASER_PICTURE, 4, 8, Rgb{1, 0.2, 0.3}, Rgb{1, 0.9, 0.9}, 0));
  out.push_back(shot(GUN_ION_PICTURE, 8, 8, Rgb{0.2, 0.6, 1}, Rgb{0.85, 1, 1}, 1));
  out.push_back(shot(GUN_NEUTRON_PICTURE, 8, 8, Rgb{0.5, 1, 0.2}, Rgb{1, 1, 0.8}, 2));
  for (int art = 0; art < 3; ++art) out.push_back(big_ship(art));
  for (int art = 0; art < 3; ++art) out.push_back(ship_name(art));
}
