#include "media/blend.h"

#include <algorithm>
#include <cmath>

namespace {

// Stars are drawn at single precision: their moves come out of the rounding a hair longer.
constexpr double MOVE_TOLERANCE = 1e-6;

bool blended_kind(DrawKind kind) { return kind == DrawKind::QUAD || kind == DrawKind::POINTS || kind == DrawKind::LINES; }

bool moves(const TickMove& limit) { return limit.dx > 0.0 || limit.dy > 0.0; }

bool within(const TickMove& limit, double from_x, double from_y, double to_x, double to_y) {
  return std::fabs(to_x - from_x) <= limit.dx + MOVE_TOLERANCE && std::fabs(to_y - from_y) <= limit.dy + MOVE_TOLERANCE;
}

// std::lerp gives the end itself at share 1, so a picture at a tick's own time is that tick's.
void place(double& x, double& y, double from_x, double from_y, double share) {
  x = std::lerp(from_x, x, share);
  y = std::lerp(from_y, y, share);
}

void blend_quad(const DrawItem& from, DrawItem& to, const TickMove& limit, double share) {
  for (int i = 0; i < 4; ++i)
    if (!within(limit, from.corners[i].x, from.corners[i].y, to.corners[i].x, to.corners[i].y)) return;
  for (int i = 0; i < 4; ++i) place(to.corners[i].x, to.corners[i].y, from.corners[i].x, from.corners[i].y, share);
}

// Point k of the one is point k of the other: each point carries on or jumps on its own.
void blend_points(const DrawList& older, const DrawItem& from, DrawList& out, const DrawItem& to,
                  const TickMove& limit, double share) {
  const std::uint32_t count = std::min(from.count, to.count);
  for (std::uint32_t k = 0; k < count; ++k) {
    const DrawPoint& a = older.points[from.first + k];
    DrawPoint& b = out.points[to.first + k];
    if (within(limit, a.x, a.y, b.x, b.y)) place(b.x, b.y, a.x, a.y, share);
  }
}

}  // namespace

void ListBlender::blend(const DrawList& older, const DrawList& newer, double share, const MoveLimits& limits,
                        DrawList& out) {
  out.items.assign(newer.items.begin(), newer.items.end());
  out.points.assign(newer.points.begin(), newer.points.end());
  out.text.assign(newer.text.begin(), newer.text.end());
  out.continues = newer.continues;
  taken_.assign(older.items.size(), false);
  const std::size_t n = older.items.size();
  // The lists mostly hold their objects in the same order: each search starts after the last match.
  std::size_t cursor = 0;
  for (DrawItem& item : out.items) {
    const TickMove& limit = limits[static_cast<int>(item.tag.object)];
    if (!blended_kind(item.kind) || !moves(limit)) continue;
    for (std::size_t step = 0; step < n; ++step) {
      const std::size_t i = (cursor + step) % n;
      const DrawItem& from = older.items[i];
      if (taken_[i] || from.kind != item.kind || !(from.tag == item.tag)) continue;
      taken_[i] = true;
      cursor = i + 1;
      if (item.kind == DrawKind::QUAD) {
        blend_quad(from, item, limit, share);
      } else {
        blend_points(older, from, out, item, limit, share);
      }
      break;
    }
  }
}
