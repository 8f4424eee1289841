/*
 * Builds four top-down craft from layered cairo paths in a unit space that runs from about -1 at
 * the nose to 1 at the tail, with y pointing down. draw_ship maps that space onto pixels, bundles
 * context, palette and line width into a Pen, and hands it to one hull function chosen by art. A
 * hull paints back to front, so later parts hide the roots of earlier ones. Parts are traced as a
 * path first, then filled and outlined by a shading helper that leaves the path empty for the
 * next.
 */
#include "ships.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>

namespace {

struct P {
  double x, y;
};

// Closed outline of a symmetric part: the right half from the top of the centre line
// around to the bottom of it; the left half is its mirror image.
void sym_outline(cairo_t* cr, std::initializer_list<P> right_half) {
  cairo_new_sub_path(cr);
  for (const P& p : right_half) cairo_line_to(cr, p.x, p.y);
  // Walks back from tail to nose with x negated, so {0.06, -0.82} returns as (-0.06, -0.82).
  // Points with x = 0 are visited twice, which adds no visible edge.
  for (auto it = std::rbegin(right_half); it != std::rend(right_half); ++it) cairo_line_to(cr, -it->x, it->y);
  cairo_close_path(cr);
}

// A pair of parts: the given right one and its mirror image on the left.
void pair_outline(cairo_t* cr, std::initializer_list<P> right) {
  // Both halves go into one path, so a single plate call paints them under one gradient. The
  // mirrored half winds the opposite way, and under cairo's default winding rule an overlap would
  // cancel into a hole, so keep x above zero.
  cairo_new_sub_path(cr);
  for (const P& p : right) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
  cairo_new_sub_path(cr);
  for (const P& p : right) cairo_line_to(cr, -p.x, p.y);
  cairo_close_path(cr);
}

// Lives for one draw_ship call and holds the palette by reference, so the palette must outlive it.
struct Pen {
  cairo_t* cr;
  const ShipPalette& pal;
  double hair;  // one thin line in unit coordinates
};

// Fills the current path lit from the upper left, then outlines it.
void plate(const Pen& pen, Rgb light, Rgb dark, double outline_k = 1.0) {
  cairo_t* cr = pen.cr;
  // The gradient spans the whole craft, not the part, so light stays consistent between parts. At
  // y = 0, a point at x = -0.6 sits at 1.2 / 3.6 = 0.33 of the way to dark, one at x = 0.6 at
  // 0.67.
  cairo_pattern_t* g = cairo_pattern_create_linear(-0.9, -0.9, 0.9, 0.9);
  add_stop(g, 0, light);
  add_stop(g, 1, dark);
  cairo_set_source(cr, g);
  // The preserving fill keeps the path for the outline; the stroke below then clears it.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, pen.pal.outline);
  cairo_set_line_width(cr, pen.hair * 1.3 * outline_k);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

// Round body shading over the current path: a highlight band left of the centre line.
void body(const Pen& pen, double half_w) {
  cairo_t* cr = pen.cr;
  // Runs across the hull around x = 0, so half_w should match the part's widest point. With 0.17
  // the brightest stop falls at -0.17 + 0.35 * 0.34 = -0.051, just left of centre.
  cairo_pattern_t* g = cairo_pattern_create_linear(-half_w, 0, half_w, 0);
  add_stop(g, 0, pen.pal.dark);
  add_stop(g, 0.35, pen.pal.light);
  add_stop(g, 0.55, mix(pen.pal.light, pen.pal.dark, 0.25));
  add_stop(g, 1, scale(pen.pal.dark, 0.7));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, pen.pal.outline);
  cairo_set_line_width(cr, pen.hair * 1.3);
  cairo_stroke(cr);
}

// Strokes a detail line and its mirror image as one path, with width_k counted in hairs. It adds
// to the current path, so that must be empty. Pass 0 for mirrored when the line lies on the centre
// and needs no twin.
void line(const Pen& pen, double x0, double y0, double x1, double y1, Rgb c, double width_k = 0.8,
          int mirrored = 1) {
  cairo_t* cr = pen.cr;
  set_rgb(cr, c);
  cairo_set_line_width(cr, pen.hair * width_k);
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  if (mirrored) {
    cairo_move_to(cr, -x0, y0);
    cairo_line_to(cr, -x1, y1);
  }
  cairo_stroke(cr);
}

// Glass canopy: dark glass, a light reflection at the upper left.
void canopy(const Pen& pen, double cy, double rx, double ry) {
  cairo_t* cr = pen.cr;
  // The path survives the restore but the scaling does not: the circle stays an ellipse, while the
  // outline below gets an even width instead of a stretched one.
  cairo_save(cr);
  cairo_translate(cr, 0, cy);
  cairo_scale(cr, rx, ry);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
  cairo_pattern_t* g = cairo_pattern_create_radial(-rx * 0.3, cy - ry * 0.4, 0, 0, cy, std::max(rx, ry));
  add_stop(g, 0, mix(pen.pal.glass, Rgb{1, 1, 1}, 0.7));
  add_stop(g, 0.35, pen.pal.glass);
  add_stop(g, 1, scale(pen.pal.glass, 0.25));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  set_rgb(cr, pen.pal.outline);
  cairo_set_line_width(cr, pen.hair);
  cairo_stroke(cr);
}

// Engine nozzle at (x, y) (mirrored when x > 0) with its hot exhaust below.
void engine(const Pen& pen, double x, double y, double w, double flame) {
  cairo_t* cr = pen.cr;
  for (double sx : {x, -x}) {
    // The exhaust goes down before the nozzle, which covers its upper part; the small hot core
    // follows on top. For y = 0.86, w = 0.2 and flame = 0.16 the nozzle spans 0.76 to 0.88 and the
    // exhaust centres on 0.932.
    glow_spot(cr, sx, y + flame * 0.45, flame, pen.pal.engine, 0.9);
    cairo_rectangle(cr, sx - w / 2, y - w * 0.5, w, w * 0.6);
    plate(pen, pen.pal.dark, scale(pen.pal.dark, 0.5));
    glow_spot(cr, sx, y + w * 0.05, w * 0.55, mix(pen.pal.engine, Rgb{1, 1, 1}, 0.6), 1.0);
    // On the centre line x and -x coincide, and a second pass would paint the translucent glow
    // twice.
    if (x == 0) break;
  }
}

// A gun barrel along the flight direction at x (and -x).
void barrel(const Pen& pen, double x, double y0, double y1, double w) {
  cairo_t* cr = pen.cr;
  for (double sx : {x, -x}) {
    cairo_rectangle(cr, sx - w / 2, y0, w, y1 - y0);
    body(pen, w);
    // Muzzle band at y0, the forward end: for w = 0.07 it is 0.098 wide and 0.049 long.
    cairo_rectangle(cr, sx - w * 0.7, y0, w * 1.4, w * 0.7);
    plate(pen, pen.pal.accent, pen.pal.dark);
  }
}

// Wide halo first, then a whiter core over it. There is no mirroring here, so hulls call it once
// per side.
void lamp(const Pen& pen, double x, double y, Rgb c, double r) {
  glow_spot(pen.cr, x, y, r * 2.5, c, 0.8);
  glow_spot(pen.cr, x, y, r, mix(c, Rgb{1, 1, 1}, 0.5), 1.0);
}

// Light fighter: a slim dart with thin swept wings and one engine.
void sarune(const Pen& pen) {
  cairo_t* cr = pen.cr;
  const ShipPalette& c = pen.pal;
  // The engine comes first so that the fuselage, painted later, covers the nozzle and leaves the
  // exhaust showing behind the tail.
  engine(pen, 0, 0.86, 0.2, 0.16);
  pair_outline(cr, {{0.16, 0.42}, {0.3, 0.62}, {0.3, 0.95}, {0.2, 0.9}, {0.12, 0.66}});  // tail fins
  plate(pen, c.light, c.dark);
  pair_outline(cr, {{0.1, -0.08}, {0.55, 0.22}, {0.97, 0.6}, {0.97, 0.74}, {0.62, 0.7}, {0.12, 0.64}});
  plate(pen, c.light, c.dark);
  barrel(pen, 0.6, -0.12, 0.42, 0.07);
  pair_outline(cr, {{0.08, -0.5}, {0.3, -0.3}, {0.3, -0.2}, {0.08, -0.28}});  // canards
  plate(pen, c.light, c.dark);
  // Must follow the wings, fins and canards, whose inner edges reach under the fuselage and would
  // otherwise show as seams.
  sym_outline(cr, {{0, -1.0}, {0.06, -0.82}, {0.13, -0.42}, {0.17, 0.2}, {0.16, 0.74}, {0.1, 0.9}, {0, 0.9}});
  body(pen, 0.17);
  line(pen, 0.3, 0.3, 0.85, 0.64, c.accent, 1.6);                                    // wing stripe
  line(pen, 0.2, 0.62, 0.9, 0.7, scale(c.dark, 0.8));                                // flap line
  line(pen, 0.11, 0.05, 0.13, 0.6, scale(c.dark, 0.8));                              // body seams
  canopy(pen, -0.42, 0.065, 0.2);
  lamp(pen, 0.95, 0.66, c.lamp, 0.035);
  lamp(pen, -0.95, 0.66, c.lamp, 0.035);
}

// Medium fighter: straight wings carrying two engine booms with the guns in front.
void morrask(const Pen& pen) {
  cairo_t* cr = pen.cr;
  const ShipPalette& c = pen.pal;
  engine(pen, 0.6, 0.66, 0.16, 0.14);
  engine(pen, 0, 0.88, 0.16, 0.1);
  pair_outline(cr, {{0.18, 0.52}, {0.36, 0.66}, {0.38, 0.96}, {0.24, 0.92}, {0.16, 0.78}});  // tail fins
  plate(pen, c.light, c.dark);
  pair_outline(cr, {{0.22, -0.2}, {0.6, -0.14}, {0.98, 0.06}, {0.98, 0.42}, {0.6, 0.46}, {0.24, 0.56}});
  plate(pen, c.light, c.dark);
  // The barrel runs back to -0.4 while the boom starts at -0.55, so the boom drawn next hides the
  // gun's rear end.
  barrel(pen, 0.6, -0.86, -0.4, 0.06);
  for (double sx : {0.6, -0.6}) {  // engine booms
    cairo_new_sub_path(cr);
    cairo_move_to(cr, sx, -0.55);
    cairo_curve_to(cr, sx + 0.1, -0.5, sx + 0.11, -0.3, sx + 0.11, 0.0);
    cairo_line_to(cr, sx + 0.1, 0.62);
    cairo_line_to(cr, sx - 0.1, 0.62);
    cairo_line_to(cr, sx - 0.11, 0.0);
    cairo_curve_to(cr, sx - 0.11, -0.3, sx - 0.1, -0.5, sx, -0.55);
    cairo_close_path(cr);
  }
  // 0.75 reaches just past the booms' outer edges at 0.71, so one gradient shades the pair: the
  // left boom's centre falls at 0.1 of it, the right one's at 0.9.
  body(pen, 0.75);
  sym_outline(cr, {{0, -0.97}, {0.1, -0.84}, {0.2, -0.45}, {0.25, 0.05}, {0.24, 0.6}, {0.16, 0.86}, {0, 0.86}});
  body(pen, 0.25);
  line(pen, 0.3, 0.0, 0.5, 0.02, c.accent, 2.2);
  line(pen, 0.7, 0.12, 0.95, 0.2, c.accent, 2.2);
  line(pen, 0.26, 0.4, 0.95, 0.34, scale(c.dark, 0.8));
  line(pen, 0.53, -0.2, 0.67, -0.2, scale(c.dark, 0.7));
  line(pen, 0.12, -0.1, 0.12, 0.55, scale(c.dark, 0.8));
  canopy(pen, -0.45, 0.1, 0.2);
  lamp(pen, 0.97, 0.24, c.lamp, 0.035);
  lamp(pen, -0.97, 0.24, c.lamp, 0.035);
}

// Heavy fighter: a broad armoured wedge, two heavy cannons under the wings, four engines.
void tessaline(const Pen& pen) {
  cairo_t* cr = pen.cr;
  const ShipPalette& c = pen.pal;
  engine(pen, 0.52, 0.8, 0.16, 0.13);
  engine(pen, 0.15, 0.94, 0.16, 0.13);
  // Drawn before wing and housing: the housing starts at -0.3 and hides the last 0.1 of the
  // barrel.
  barrel(pen, 0.6, -0.98, -0.2, 0.09);
  pair_outline(cr, {{0.28, -0.42}, {0.8, -0.12}, {0.99, 0.22}, {0.97, 0.6}, {0.78, 0.72}, {0.3, 0.76}});
  plate(pen, c.light, c.dark);
  pair_outline(cr, {{0.44, -0.3}, {0.76, -0.3}, {0.8, 0.3}, {0.44, 0.3}});  // cannon housings
  plate(pen, mix(c.light, c.accent, 0.4), c.dark, 0.8);
  pair_outline(cr, {{0.42, 0.52}, {0.62, 0.52}, {0.62, 0.82}, {0.42, 0.82}});  // outer engine pods
  plate(pen, c.light, c.dark, 0.8);
  pair_outline(cr, {{0.86, 0.06}, {0.99, 0.22}, {0.99, 0.5}, {0.9, 0.56}});  // wingtip armour
  plate(pen, mix(c.light, c.accent, 0.6), c.dark, 0.8);
  sym_outline(cr, {{0, -0.96}, {0.14, -0.88}, {0.25, -0.56}, {0.32, -0.05}, {0.33, 0.72}, {0.24, 0.96}, {0, 0.96}});
  body(pen, 0.33);
  sym_outline(cr, {{0, -0.7}, {0.12, -0.62}, {0.2, -0.2}, {0.2, 0.5}, {0, 0.58}});  // spine armour
  plate(pen, mix(c.light, c.accent, 0.3), mix(c.dark, c.accent, 0.2), 0.7);
  line(pen, 0.34, 0.42, 0.92, 0.42, scale(c.dark, 0.7));
  line(pen, 0.34, -0.1, 0.42, -0.1, scale(c.dark, 0.7));
  line(pen, 0.82, -0.02, 0.86, 0.62, scale(c.dark, 0.7));
  line(pen, 0.5, -0.24, 0.7, -0.24, c.accent, 2.4);
  line(pen, 0.04, 0.62, 0.04, 0.9, scale(c.dark, 0.6));
  for (double y : {-0.15, 0.05, 0.22})  // rivets on the housings
    for (double sx : {0.48, -0.48, 0.72, -0.72}) {
      // The radius follows the line width, so rivets keep pace with the outlines at small sizes.
      // Filling inside the loop empties the path; otherwise the next arc would be joined to this
      // one by a straight line.
      cairo_arc(cr, sx, y, pen.hair * 1.1, 0, 2 * M_PI);
      set_rgb(cr, c.outline);
      cairo_fill(cr);
    }
  canopy(pen, -0.4, 0.1, 0.14);
  lamp(pen, 0.98, 0.36, c.lamp, 0.035);
  lamp(pen, -0.98, 0.36, c.lamp, 0.035);
}

// The raider: a dark carapace with two forward claws, spined blades and red eyes.
void gharn(const Pen& pen) {
  cairo_t* cr = pen.cr;
  const ShipPalette& c = pen.pal;
  glow_spot(cr, 0, 0.78, 0.3, c.engine, 0.9);
  pair_outline(cr, {{0.2, 0.05}, {0.6, -0.12}, {0.99, -0.3}, {0.78, 0.08}, {0.97, 0.3}, {0.6, 0.34},
                    {0.74, 0.7}, {0.42, 0.52}, {0.22, 0.6}});
  plate(pen, c.light, c.dark);
  line(pen, 0.3, 0.15, 0.9, -0.2, c.accent, 1.4);
  line(pen, 0.35, 0.32, 0.85, 0.28, c.accent, 1.2);
  line(pen, 0.3, 0.45, 0.65, 0.62, c.accent, 1.2);
  // Multiplying x by sx mirrors the curve, and both claws share the one plate call after the loop.
  for (double sx : {1.0, -1.0}) {  // claws curving forward and in
    cairo_new_sub_path(cr);
    cairo_move_to(cr, sx * 0.1, -0.2);
    cairo_curve_to(cr, sx * 0.45, -0.35, sx * 0.62, -0.62, sx * 0.46, -0.86);
    cairo_line_to(cr, sx * 0.22, -0.99);
    cairo_curve_to(cr, sx * 0.34, -0.78, sx * 0.36, -0.52, sx * 0.12, -0.38);
    cairo_close_path(cr);
  }
  plate(pen, c.light, c.dark);
  line(pen, 0.2, -0.32, 0.42, -0.75, c.accent, 1.0);
  cairo_new_sub_path(cr);  // body: a pointed bulb
  cairo_move_to(cr, 0, -0.62);
  cairo_curve_to(cr, 0.22, -0.5, 0.34, -0.1, 0.3, 0.3);
  cairo_curve_to(cr, 0.26, 0.62, 0.12, 0.8, 0, 0.84);
  cairo_curve_to(cr, -0.12, 0.8, -0.26, 0.62, -0.3, 0.3);
  cairo_curve_to(cr, -0.34, -0.1, -0.22, -0.5, 0, -0.62);
  cairo_close_path(cr);
  body(pen, 0.32);
  // Three open curves collected into one stroke. They sag toward the tail by 0.75 * 0.08 = 0.06 at
  // the middle, so the first runs from y = 0.08 down to 0.14.
  for (double y : {0.08, 0.3, 0.52}) {  // carapace segments
    cairo_move_to(cr, -0.27, y);
    cairo_curve_to(cr, -0.1, y + 0.08, 0.1, y + 0.08, 0.27, y);
  }
  set_rgb(cr, c.outline);
  cairo_set_line_width(cr, pen.hair);
  cairo_stroke(cr);
  line(pen, 0.0, -0.55, 0.0, 0.78, c.accent, 1.2, 0);
  for (double sx : {0.12, -0.12}) {  // eyes
    cairo_save(cr);
    cairo_translate(cr, sx, -0.3);
    // Rotation has to come before the scale, so that the circle is flattened first and then
    // tilted; swapped, the eye would be skewed. The outer ends tip toward the tail on both sides.
    cairo_rotate(cr, sx > 0 ? 0.5 : -0.5);
    cairo_scale(cr, 0.09, 0.04);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    set_rgb(cr, c.lamp);
    cairo_fill(cr);
    lamp(pen, sx, -0.3, c.lamp, 0.03);
  }
}

}  // namespace

ShipPalette flight_palette(int art) {
  // The raider keeps its own colours in flight too. An art value outside the enum gets the neutral
  // palette here, although draw_ship would draw it as the raider.
  if (art == ART_GHARN) return showcase_palette(ART_GHARN);
  ShipPalette p;
  p.light = Rgb{0.98, 0.98, 0.98};
  p.dark = Rgb{0.42, 0.42, 0.46};
  p.outline = Rgb{0.08, 0.08, 0.1};
  p.accent = Rgb{0.62, 0.62, 0.66};
  p.glass = Rgb{0.45, 0.7, 0.95};
  p.engine = Rgb{1.0, 0.7, 0.45};
  p.lamp = Rgb{1.0, 1.0, 0.9};
  return p;
}

ShipPalette showcase_palette(int art) {
  // The fighters override light, dark and accent and inherit the rest from this neutral base. Keep
  // the fixed ART_SARUNE: passing art on would make the two palette functions call each other
  // without end for ART_GHARN.
  ShipPalette p = flight_palette(ART_SARUNE);
  switch (art) {
    case ART_SARUNE:
      p.light = Rgb{0.9, 1.0, 0.92};
      p.dark = Rgb{0.3, 0.5, 0.4};
      p.accent = Rgb{0.35, 0.85, 0.6};
      break;
    case ART_MORRASK:
      p.light = Rgb{1.0, 0.94, 0.72};
      p.dark = Rgb{0.55, 0.42, 0.15};
      p.accent = Rgb{0.95, 0.7, 0.15};
      break;
    case ART_TESSALINE:
      p.light = Rgb{1.0, 0.82, 0.8};
      p.dark = Rgb{0.5, 0.2, 0.2};
      p.accent = Rgb{0.9, 0.3, 0.3};
      break;
    default:  // the raider: dark violet carapace, red veins and eyes
      p.light = Rgb{0.62, 0.38, 0.58};
      p.dark = Rgb{0.16, 0.05, 0.14};
      p.outline = Rgb{0.04, 0.0, 0.03};
      p.accent = Rgb{1.0, 0.25, 0.2};
      p.glass = Rgb{0.9, 0.2, 0.2};
      p.engine = Rgb{1.0, 0.2, 0.5};
      p.lamp = Rgb{1.0, 0.35, 0.1};
      break;
  }
  return p;
}

void draw_ship(cairo_t* cr, int art, double cx, double cy, double size, const ShipPalette& pal) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  double k = size / 2;
  cairo_scale(cr, k, k);
  // The line width is chosen in pixels, then divided by k because the scale multiplies it back.
  // Size 220 gives 2 pixels, or 2 / 110 = 0.018 units; size 44 would give 0.4 and is raised to
  // 0.75. The size must be above zero, as k is a divisor and cairo rejects a zero scale.
  Pen pen{cr, pal, std::max(0.75, size / 110.0) / k};
  // The craft is collected on a transparent layer so that the sheen, painted atop, touches the
  // drawn pixels and not the picture already behind them.
  cairo_push_group(cr);
  switch (art) {
    case ART_SARUNE: sarune(pen); break;
    case ART_MORRASK: morrask(pen); break;
    case ART_TESSALINE: tessaline(pen); break;
    default: gharn(pen); break;
  }
  // Sheen: light from the upper left over the whole craft, dusk on the far side.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_pattern_t* sheen = cairo_pattern_create_radial(-0.45, -0.55, 0.05, -0.2, -0.2, 1.6);
  add_stop(sheen, 0, Rgb{1, 1, 1}, 0.35);
  add_stop(sheen, 0.45, Rgb{1, 1, 1}, 0.0);
  // Between 0.45 and 0.75 both stops have zero alpha, so the hull colours stay unchanged there and
  // white never blends visibly into black.
  add_stop(sheen, 0.75, Rgb{0, 0, 0}, 0.0);
  add_stop(sheen, 1, Rgb{0, 0, 0}, 0.35);
  cairo_set_source(cr, sheen);
  cairo_paint(cr);
  cairo_pattern_destroy(sheen);
  cairo_pop_group_to_source(cr);
  // Popping the group brings back the operator that was set before it, so the plain one is set
  // explicitly before the finished layer is laid down.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
  cairo_restore(cr);
}
