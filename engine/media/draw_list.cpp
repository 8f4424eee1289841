/*
 * Fills a tick's list item by item. Characters and points go into stores shared by the whole list,
 * and an item holds only where its part starts and how many entries it has. A point is counted to
 * the item added last, so its points must follow begin_points or begin_lines directly, with no
 * other item between.
 */
#include "media/draw_list.h"

namespace {

constexpr float LINE_WIDTH = 1.0f;

// The new item starts zeroed, so fields its kind does not use hold no leftovers. The reference is
// good only until the next item is added, which may move the storage.
DrawItem& add_item(DrawList& list, DrawKind kind, DrawTag tag, Colour colour) {
  DrawItem& item = list.items.emplace_back();
  item.kind = kind;
  item.tag = tag;
  item.colour = colour;
  return item;
}

void begin_point_item(DrawList& list, DrawKind kind, DrawTag tag, float size, Colour colour) {
  DrawItem& item = add_item(list, kind, tag, colour);
  item.size = size;
  // An index stays good when the store grows and moves; a pointer would not.
  item.first = static_cast<std::uint32_t>(list.points.size());
  item.count = 0;
}

}  // namespace

// The stores keep their room, so a list refilled every tick stops allocating after the first ones.
void DrawList::clear() {
  items.clear();
  points.clear();
  text.clear();
  continues = false;
}

void add_picture(DrawList& list, DrawTag tag, unsigned texture, Colour colour, const ScreenRect& rect) {
  add_picture(list, tag, texture, colour,
              {{rect.left, rect.bottom, 0, 0}, {rect.right, rect.bottom, 1, 0}, {rect.right, rect.top, 1, 1},
               {rect.left, rect.top, 0, 1}});
}

void add_picture(DrawList& list, DrawTag tag, unsigned texture, Colour colour, const QuadVertex (&corners)[4]) {
  DrawItem& item = add_item(list, DrawKind::QUAD, tag, colour);
  item.textured = true;
  item.texture = texture;
  for (int i = 0; i < 4; ++i) item.corners[i] = corners[i];
}

void add_plain_quad(DrawList& list, DrawTag tag, Colour colour, const ScreenRect& rect) {
  add_picture(list, tag, 0, colour, rect);
  list.items.back().textured = false;
}

void add_text(DrawList& list, DrawTag tag, float x, float y, int font, Colour colour, std::string_view text) {
  DrawItem& item = add_item(list, DrawKind::TEXT, tag, colour);
  item.x = x;
  item.y = y;
  item.font = font;
  item.first = static_cast<std::uint32_t>(list.text.size());
  // The count leaves out the closing zero: "abc" in an empty store gives first 0 and count 3, and
  // the next line starts at 4.
  item.count = static_cast<std::uint32_t>(text.size());
  list.text.insert(list.text.end(), text.begin(), text.end());
  list.text.push_back('\0');
}

void begin_points(DrawList& list, DrawTag tag, float size, Colour colour) {
  begin_point_item(list, DrawKind::POINTS, tag, size, colour);
}

void begin_lines(DrawList& list, DrawTag tag, Colour colour) {
  begin_point_item(list, DrawKind::LINES, tag, LINE_WIDTH, colour);
}

void add_point(DrawList& list, double x, double y) {
  list.points.push_back({x, y});
  list.items.back().count += 1;
}

// It shows nothing, so its tag names nothing.
void add_picture_load(DrawList& list, TextureSetId set) {
  add_item(list, DrawKind::LOAD_PICTURES, {DrawObject::SCREEN_PICTURE, -1}, WHITE).pictures = set;
}
