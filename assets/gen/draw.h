#pragma once
// Drawing helpers shared by every picture: colours, shapes and the captions' lettering.

#include <cairo.h>

struct Rgb {
  double r, g, b;
};
Rgb mix(Rgb a, Rgb b, double t);
Rgb scale(Rgb c, double k);
void set_rgb(cairo_t* cr, Rgb c, double alpha = 1.0);
void add_stop(cairo_pattern_t* p, double offset, Rgb c, double alpha = 1.0);

void rounded_rect(cairo_t* cr, double x, double y, double w, double h, double r);
// Fills the current path (kept for a stroke) with a vertical gradient over the canvas height.
void fill_vertical_gradient(cairo_t* cr, double height, Rgb top, Rgb bottom, double alpha = 1.0);
// A soft round light: full colour at the centre fading to nothing at radius r.
void glow_spot(cairo_t* cr, double x, double y, double r, Rgb c, double alpha);

// The game's display face; the fallback is chosen by fontconfig when it is missing.
// packaging/copyright names the pictures drawn with each face, under the face's licence.
constexpr const char* DISPLAY_FONT = "Play";
constexpr const char* PLAIN_FONT = "DejaVu Sans";

enum Align { ALIGN_LEFT, ALIGN_CENTRE, ALIGN_RIGHT };

struct TextStyle {
  double size;
  int bold;
  const char* face;
  Rgb top, bottom;        // vertical fill gradient over the letters' height
  Rgb outline;
  double outline_width;   // 0: none
  Rgb glow;
  double glow_width;      // 0: none
  double glow_alpha;
  double tracking;        // extra space after each letter, in pixels
};

// Captions: near-white letters warming to pink, a dark red outline and a red glow, so
// they read over the stars and take the game's grey and red tints well.
TextStyle caption_style(double size);
// Small light lettering for labels inside panels.
TextStyle label_style(double size, Rgb colour);

double text_width(cairo_t* cr, const char* text, const TextStyle& st);
// Draws text with its baseline at y; x is its left end, centre or right end by align.
// A text wider than max_width (when above 0) is condensed to fit.
void draw_text(cairo_t* cr, const char* text, double x, double y, Align align, const TextStyle& st,
               double max_width = 0);
