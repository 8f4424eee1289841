/*
 * Draws colours, shapes and layered lettering on a cairo context. rounded_rect only adds a path
 * and fill_vertical_gradient keeps the one it fills, so a caller can chain them and then stroke
 * the same outline. Text is measured and drawn letter by letter with the same font choice and
 * tracking, so that text_width agrees with what draw_text paints when nothing is condensed.
 * draw_text builds the letters' path once and paints glow, outline and fill from it, in that
 * order.
 */
#include "draw.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// t is not clamped: 0 gives a, 1 gives b, and values outside go beyond them. From 0.2 to 0.6 at t
// = 0.25 gives 0.3.
Rgb mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scale(Rgb c, double k) { return Rgb{c.r * k, c.g * k, c.b * k}; }

void set_rgb(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void add_stop(cairo_pattern_t* p, double offset, Rgb c, double alpha) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, alpha);
}

// The gradient runs from y = 0 to `height` in the current coordinates, whatever the path's own
// extent, so a small shape shows only its slice of it.
void fill_vertical_gradient(cairo_t* cr, double height, Rgb top, Rgb bottom, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, height);
  add_stop(g, 0, top, alpha);
  add_stop(g, 1, bottom, alpha);
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  // The context holds its own reference to the pattern, so ours can go at once.
  cairo_pattern_destroy(g);
}

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Without a new sub-path, cairo would draw a line from the current point to the first arc. The
  // straight sides come from the same rule, as each arc is joined to the end of the last. r should
  // be at most half the shorter side.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
  cairo_close_path(cr);
}

void glow_spot(cairo_t* cr, double x, double y, double r, Rgb c, double alpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
  add_stop(g, 0, c, alpha);
  // The middle stop makes the light drop fast and then trail off: with alpha 0.8 and r = 100 it is
  // down to 0.36 at 35 pixels. The outer stop keeps the colour and loses only its alpha.
  add_stop(g, 0.35, c, alpha * 0.45);
  add_stop(g, 1, c, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, x, y, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

TextStyle caption_style(double size) {
  TextStyle st{};
  st.size = size;
  st.bold = 1;
  st.face = DISPLAY_FONT;
  st.top = Rgb{1.0, 1.0, 1.0};
  st.bottom = Rgb{1.0, 0.72, 0.76};
  st.outline = Rgb{0.28, 0.02, 0.07};
  // Widths grow with the size: 50 gives an outline of 4.5, a glow of 16 and tracking of 3. The
  // floor of 1.5 holds for sizes below about 17.
  st.outline_width = std::max(1.5, size * 0.09);
  st.glow = Rgb{1.0, 0.22, 0.32};
  st.glow_width = size * 0.32;
  st.glow_alpha = 0.5;
  st.tracking = size * 0.06;
  return st;
}

TextStyle label_style(double size, Rgb colour) {
  // Zeroing the style leaves outline and glow widths at 0, which makes draw_text skip both layers.
  TextStyle st{};
  st.size = size;
  st.bold = 1;
  st.face = DISPLAY_FONT;
  st.top = colour;
  st.bottom = colour;
  st.tracking = size * 0.08;
  return st;
}

namespace {

void select_font(cairo_t* cr, const TextStyle& st, double size) {
  cairo_select_font_face(cr, st.face ? st.face : DISPLAY_FONT, CAIRO_FONT_SLANT_NORMAL,
                         st.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Width of the text with tracking, at the given font size.
double advance(cairo_t* cr, const char* text, const TextStyle& st, double size, double tracking) {
  select_font(cr, st, size);
  double w = 0;
  size_t n = std::strlen(text);
  // Each byte goes to cairo as a string of its own, so there is no kerning and the text must be
  // ASCII; a multi-byte UTF-8 character would be split.
  for (size_t i = 0; i < n; ++i) {
    char ch[2] = {text[i], 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch, &e);
    // Tracking counts between letters only: three letters of 10 with tracking 2 measure 34.
    w += e.x_advance + (i + 1 < n ? tracking : 0);
  }
  return w;
}

}  // namespace

double text_width(cairo_t* cr, const char* text, const TextStyle& st) {
  return advance(cr, text, st, st.size, st.tracking);
}

void draw_text(cairo_t* cr, const char* text, double x, double y, Align align, const TextStyle& st,
               double max_width) {
  double size = st.size, tracking = st.tracking;
  double w = advance(cr, text, st, size, tracking);
  // With max_width 100, a text of 120 that includes 10 of tracking first drops to 110, then its
  // size is multiplied by 100/110. The width is measured again each time because the alignment
  // below depends on it.
  if (max_width > 0 && w > max_width) {  // condense: less tracking first, then a smaller face
    tracking = 0;
    w = advance(cr, text, st, size, tracking);
    if (w > max_width) {
      size *= max_width / w;
      w = advance(cr, text, st, size, tracking);
    }
  }
  // From here x is the left end: centring a width of 80 on 200 starts at 160.
  if (align == ALIGN_CENTRE) x -= w / 2;
  if (align == ALIGN_RIGHT) x -= w;

  cairo_save(cr);
  select_font(cr, st, size);
  cairo_new_path(cr);
  double pen = x;
  for (size_t i = 0; text[i]; ++i) {
    char ch[2] = {text[i], 0};
    cairo_text_extents_t e;
    cairo_text_extents(cr, ch, &e);
    cairo_move_to(cr, pen, y);
    cairo_text_path(cr, ch);
    pen += e.x_advance + tracking;
  }
  // Stroking and filling consume the current path, so each layer appends this copy again.
  cairo_path_t* path = cairo_copy_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  if (st.glow_width > 0) {  // soft halo: wide faint strokes under narrower stronger ones
    for (int k = 3; k >= 1; --k) {
      cairo_new_path(cr);
      cairo_append_path(cr, path);
      set_rgb(cr, st.glow, st.glow_alpha / 3);
      // With a glow of 12 and an outline of 4 the strokes are 16, 12 and 8 wide; they overlap near
      // the letters, where the glow is strongest.
      cairo_set_line_width(cr, st.glow_width * k / 3 + st.outline_width);
      cairo_stroke(cr);
    }
  }
  if (st.outline_width > 0) {
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    set_rgb(cr, st.outline);
    // A stroke is centred on the path, so half of it falls inside the letter and is covered by the
    // fill; doubling leaves outline_width showing outside.
    cairo_set_line_width(cr, st.outline_width * 2);
    cairo_stroke(cr);
  }
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  // The gradient ends at the baseline; parts below it keep the bottom colour, as cairo extends the
  // end stops.
  cairo_pattern_t* fill = cairo_pattern_create_linear(0, y - fe.ascent * 0.8, 0, y);
  add_stop(fill, 0, st.top);
  add_stop(fill, 1, st.bottom);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_set_source(cr, fill);
  cairo_fill(cr);
  cairo_pattern_destroy(fill);
  cairo_path_destroy(path);
  cairo_restore(cr);
}
