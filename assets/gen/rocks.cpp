/*
 * Paints one shaded rock in layers: a bumpy outline filled with a gradient, a noise relief, then
 * patches, craters, specks and a shadow clipped to that outline, and last an edge stroke. Order
 * matters, since later layers cover earlier ones and the relief reworks pixels already on the
 * surface. One generator feeds the outline, the noise and the details in turn, so the same seed
 * and size give the same rock, and an added or removed draw changes everything random after it.
 */
#include "rocks.h"

#include "draw.h"
#include "rng.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int OUTLINE_POINTS = 40;

// An irregular closed outline through points on a bumpy ellipse, smoothed with
// Catmull-Rom curves.
void rock_outline(cairo_t* cr, const std::vector<double>& px, const std::vector<double>& py) {
  // The span from i1 to i2 becomes one Bezier curve. Its control points follow the line between
  // the neighbours on either side, which makes the joints smooth. Indexes wrap round to close the
  // shape, and + n - 1 avoids a negative remainder at i = 0. Both vectors need the same, non-zero
  // length. The path is left for the caller to fill or stroke.
  int n = int(px.size());
  cairo_new_path(cr);
  cairo_move_to(cr, px[0], py[0]);
  for (int i = 0; i < n; ++i) {
    int i0 = (i + n - 1) % n, i1 = i, i2 = (i + 1) % n, i3 = (i + 2) % n;
    cairo_curve_to(cr, px[i1] + (px[i2] - px[i0]) / 6, py[i1] + (py[i2] - py[i0]) / 6,
                   px[i2] - (px[i3] - px[i1]) / 6, py[i2] - (py[i3] - py[i1]) / 6, px[i2], py[i2]);
  }
  cairo_close_path(cr);
}

// A crater lit from the upper left: its upper-left inner wall in shadow, the lower-right
// wall and rim catching the light.
void crater(cairo_t* cr, double x, double y, double r, double squash) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, 1, squash);
  cairo_pattern_t* g = cairo_pattern_create_linear(-r, -r, r, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 0.08, 0.06, 0.06, 0.75);
  cairo_pattern_add_color_stop_rgba(g, 0.6, 0.22, 0.18, 0.17, 0.55);
  cairo_pattern_add_color_stop_rgba(g, 1, 0.8, 0.72, 0.66, 0.6);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_set_line_width(cr, std::max(0.8, r * 0.18));
  cairo_set_source_rgba(cr, 0.95, 0.88, 0.8, 0.45);  // lit rim, lower right
  cairo_arc(cr, 0, 0, r * 1.05, -0.2, M_PI * 0.75);
  cairo_stroke(cr);
  cairo_set_source_rgba(cr, 0.05, 0.03, 0.03, 0.5);  // shadowed rim, upper left
  cairo_arc(cr, 0, 0, r * 1.05, M_PI * 0.85, M_PI * 1.8);
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Smooth value noise on a lattice of the given spacing, 0..1.
struct ValueNoise {
  int cells;
  std::vector<double> lattice;
  // cells + 1 lattice points span 0..1; one further row and column serve samples at 1 or just
  // beyond, which relief takes at the surface's edges.
  ValueNoise(int cells_, Rng& rng) : cells(cells_), lattice(size_t(cells_ + 2) * (cells_ + 2)) {
    for (double& v : lattice) v = rng.unit();
  }
  double at(double u, double v) const {  // u, v in 0..1
    double x = u * cells, y = v * cells;
    int ix = int(x), iy = int(y);
    double fx = x - ix, fy = y - iy;
    // This curve is flat at both ends, so neighbouring cells join without creases: 0.25 becomes
    // 0.156.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    auto l = [&](int a, int b) { return lattice[size_t(b) * (cells + 2) + a]; };
    double top = l(ix, iy) + (l(ix + 1, iy) - l(ix, iy)) * fx;
    double bottom = l(ix, iy + 1) + (l(ix + 1, iy + 1) - l(ix, iy + 1)) * fx;
    return top + (bottom - top) * fy;
  }
};

// Relief: a fractal height field over the stone, lit from the upper left, so the surface
// reads as rough rock rather than a smooth ball.
void relief(cairo_surface_t* surface, double size, Rng& rng) {
  // Direct pixel access needs this flush before it and mark_dirty after it, or cairo may work with
  // stale content. The loop covers the whole surface, not just the current path, so anything
  // already drawn there is reshaded too.
  cairo_surface_flush(surface);
  int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  int base = std::max(3, int(size / 12));
  ValueNoise octaves[3] = {ValueNoise(base, rng), ValueNoise(base * 2, rng), ValueNoise(base * 4, rng)};
  auto height = [&](double u, double v) {
    return octaves[0].at(u, v) * 0.55 + octaves[1].at(u, v) * 0.3 + octaves[2].at(u, v) * 0.15;
  };
  double du = 1.0 / w, dv = 1.0 / h;
  for (int y = 0; y < h; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < w; ++x) {
      uint32_t p = row[x];
      unsigned a = p >> 24;
      if (!a) continue;
      double u = (x + 0.5) / w, v = (y + 0.5) / h;
      double hgt = height(u, v);
      double slope = (height(u - du, v - dv) - height(u + du, v + dv)) * 1.1;  // facing the light
      double k = std::clamp(0.7 + 0.6 * hgt + slope, 0.5, 1.35);
      auto ch = [&](int shift) {
        // A premultiplied channel must not exceed its alpha: 120 at alpha 128 with k = 1.2 would
        // give 144 and is held at 128.
        return uint32_t(std::min<double>(a, ((p >> shift) & 255) * k)) << shift;
      };
      row[x] = (a << 24) | ch(16) | ch(8) | ch(0);
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace

void draw_rock(cairo_t* cr, double cx, double cy, double w, double h, uint64_t seed) {
  Rng rng(seed);
  double rx = w / 2, ry = h / 2;
  double phase[5] = {rng.range(0, 6.3), rng.range(0, 6.3), rng.range(0, 6.3), rng.range(0, 6.3), rng.range(0, 6.3)};
  std::vector<double> px, py;
  for (int i = 0; i < OUTLINE_POINTS; ++i) {
    double a = 2 * M_PI * i / OUTLINE_POINTS;
    // The factor lies between 0.655 and 1.065, so bumps can reach slightly past the w x h ellipse.
    // Whole-number multiples of a make the waves meet where the outline closes.
    double bump = 0.86 + 0.06 * std::sin(2 * a + phase[0]) + 0.05 * std::sin(3 * a + phase[1]) +
                  0.03 * std::sin(5 * a + phase[2]) + 0.02 * std::sin(7 * a + phase[3]) +
                  0.015 * std::sin(11 * a + phase[4]) + rng.range(-0.03, 0.03);
    px.push_back(cx + std::cos(a) * rx * bump);
    py.push_back(cy + std::sin(a) * ry * bump);
  }

  // Body: warm grey stone lit from the upper left.
  rock_outline(cr, px, py);
  cairo_pattern_t* g = cairo_pattern_create_radial(cx - rx * 0.35, cy - ry * 0.4, 0, cx, cy, std::max(rx, ry) * 1.05);
  cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.72, 0.62);
  cairo_pattern_add_color_stop_rgb(g, 0.45, 0.5, 0.44, 0.36);
  cairo_pattern_add_color_stop_rgb(g, 0.85, 0.22, 0.18, 0.15);
  cairo_pattern_add_color_stop_rgb(g, 1, 0.1, 0.08, 0.07);
  cairo_set_source(cr, g);
  // The path is kept because it becomes the clip below.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  relief(cairo_get_target(cr), std::min(w, h), rng);

  cairo_save(cr);
  cairo_clip_preserve(cr);
  cairo_new_path(cr);
  double unit = std::min(rx, ry);
  // Facets: large soft patches of lighter and darker stone.
  for (int i = 0; i < 9; ++i) {
    double x = cx + rng.range(-0.7, 0.7) * rx, y = cy + rng.range(-0.7, 0.7) * ry;
    double r = unit * rng.range(0.25, 0.5);
    double light = rng.chance(0.5) ? 1.0 : 0.0;
    glow_spot(cr, x, y, r, Rgb{light, light * 0.92, light * 0.85}, 0.12);
  }
  // Craters, bigger ones first.
  int craters = 3 + int(std::sqrt(w * h) / 14);
  for (int i = 0; i < craters; ++i) {
    double t = double(i) / craters;
    double r = unit * (0.2 - 0.13 * t) * rng.range(0.7, 1.2);
    // The square root spreads craters evenly over the disc; without it they would crowd at the
    // centre. The 0.72 keeps their centres away from the edge.
    double a = rng.range(0, 2 * M_PI), d = std::sqrt(rng.unit()) * 0.72;
    crater(cr, cx + std::cos(a) * d * rx, cy + std::sin(a) * d * ry, std::max(1.2, r), rng.range(0.7, 1.0));
  }
  // Grain: fine specks.
  int specks = int(w * h / 14);
  for (int i = 0; i < specks; ++i) {
    double x = cx + rng.range(-1, 1) * rx, y = cy + rng.range(-1, 1) * ry;
    double v = rng.chance(0.5) ? 0.95 : 0.05;
    cairo_set_source_rgba(cr, v, v * 0.9, v * 0.85, rng.range(0.08, 0.22));
    cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
  }
  // Night side: the lower right falls into shadow.
  cairo_pattern_t* shade = cairo_pattern_create_linear(cx - rx * 0.2, cy - ry * 0.2, cx + rx, cy + ry);
  cairo_pattern_add_color_stop_rgba(shade, 0, 0, 0, 0, 0);
  cairo_pattern_add_color_stop_rgba(shade, 1, 0.02, 0.0, 0.02, 0.8);
  cairo_set_source(cr, shade);
  // Before its starting point the gradient continues its first, fully transparent stop, so that
  // part of the stone stays as it was.
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);

  // Rim: a thin light edge on the lit side, dark on the other.
  rock_outline(cr, px, py);
  // The outline had to be built again, since cairo_new_path cleared it and cairo_restore does not
  // bring a path back. With the clip gone, the outer half of the stroke shows too.
  cairo_pattern_t* rim = cairo_pattern_create_linear(cx - rx, cy - ry, cx + rx, cy + ry);
  cairo_pattern_add_color_stop_rgba(rim, 0, 1.0, 0.92, 0.85, 0.7);
  cairo_pattern_add_color_stop_rgba(rim, 0.5, 0.4, 0.32, 0.3, 0.4);
  cairo_pattern_add_color_stop_rgba(rim, 1, 0.04, 0.02, 0.02, 0.8);
  cairo_set_source(cr, rim);
  cairo_set_line_width(cr, std::max(1.0, unit * 0.04));
  cairo_stroke(cr);
  cairo_pattern_destroy(rim);
}
