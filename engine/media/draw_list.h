#pragma once
// A tick's picture as data. The screens and the stage step add what they draw to the tick's list,
// in drawing order: every item lies at the same depth and the first drawn at a pixel stays in
// front, so a screen adds its front-most parts first and the stars last. An item carries all its
// drawing needs (colour, picture, point size), so a drawer (media/drawer.h) draws it without
// state from outside the list; and it is tagged with the object it shows, so that the items of
// two consecutive ticks can be matched. Building a list calls no GL.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "media/texture_sets.h"

// An (r, g, b) colour; pictures are modulated by it.
struct Colour {
  float r, g, b;
  bool operator==(const Colour&) const = default;
};
constexpr Colour WHITE{1.0f, 1.0f, 1.0f};

// A box of the screen by its sides, in the order its quad's corners run from the lower left.
struct ScreenRect {
  double left, bottom, right, top;
};

// One corner of a quad: position and texture coordinate.
struct QuadVertex {
  double x, y;
  float s, t;
};

struct DrawPoint {
  double x, y;
};

// What an item shows. With its index a tag names one object for as long as the object keeps its
// place: rock 7 is the NAV's rock slot 7 in every tick. A slot that is reused (a rock returning
// at the top, a new shot in a freed slot, a star wrapping round, a new burst in a particle
// column) keeps its tag.
enum class DrawObject : std::uint8_t {
  SCREEN_PICTURE,  // a picture of a front-end screen; index: the screen's own numbering
  SCREEN_TEXT,     // a line of text of a front-end screen; index: the screen's own numbering
  HUD_FRAME,       // the cockpit's frame picture, which slides in and out
  HUD_READOUT,     // what the frame shows (texts, pips, bars, icon, map); index: HudReadout
  SHIP,            // index 0: the fighter; 1..4: the shield glow on that side
  RAIDER,
  ROCK,            // index: the NAV's rock slot
  PLAYER_SHOT,     // index: the slot in the player's shot list
  ENEMY_SHOT,      // index: the slot in the enemy shot list
  PARTICLES,       // index: the set (ParticleSetId); point k is the set's particle k
  STARS,           // point k is star k
  BANNER,          // index: FlightBanner
  FLIGHT_TEXT,     // a line the flight prints; index: FlightLine
};
constexpr int DRAW_OBJECT_COUNT = static_cast<int>(DrawObject::FLIGHT_TEXT) + 1;

struct DrawTag {
  DrawObject object;
  int index = 0;
  bool operator==(const DrawTag&) const = default;
};

enum class DrawKind : std::uint8_t {
  QUAD,           // four corners; a picture when textured, else plain colour
  TEXT,           // one line of bitmap text from its start point (a start off the screen draws nothing)
  POINTS,         // square points `size` pixels across
  LINES,          // lines `size` pixels wide, a pair of points each
  LOAD_PICTURES,  // a screen's pictures loaded under their fixed names before the items after it
};

// Which fields an item uses depends on its kind.
struct DrawItem {
  DrawKind kind;
  DrawTag tag;
  Colour colour;
  // QUAD: the picture's fixed texture name when textured; the corners in the order given.
  bool textured;
  unsigned texture;
  QuadVertex corners[4];
  // TEXT: its start and font.
  float x, y;
  int font;
  // TEXT, POINTS, LINES: its characters or points in the list's stores.
  std::uint32_t first, count;
  float size;  // POINTS, LINES
  TextureSetId pictures;  // LOAD_PICTURES
};

struct DrawList {
  std::vector<DrawItem> items;
  std::vector<DrawPoint> points;  // of the POINTS and LINES items
  std::vector<char> text;         // of the TEXT items, each line followed by a zero
  // True when the tick carries on the scene of the tick before it: one and the same screen drew
  // both and no screen was entered (no pictures loaded, no NAV set up, no flight restarted).
  bool continues = false;

  void clear();
  // A TEXT item's line, zero-terminated.
  const char* text_of(const DrawItem& item) const { return text.data() + item.first; }
  std::span<const DrawPoint> points_of(const DrawItem& item) const {
    return {points.data() + item.first, item.count};
  }
};

// A picture under its fixed texture name over a box: corners lower left, lower right, upper right,
// upper left at texture (0,0) (1,0) (1,1) (0,1); or over corners given with their texture places.
void add_picture(DrawList& list, DrawTag tag, unsigned texture, Colour colour, const ScreenRect& rect);
void add_picture(DrawList& list, DrawTag tag, unsigned texture, Colour colour, const QuadVertex (&corners)[4]);
// A quad of plain colour.
void add_plain_quad(DrawList& list, DrawTag tag, Colour colour, const ScreenRect& rect);
void add_text(DrawList& list, DrawTag tag, float x, float y, int font, Colour colour, std::string_view text);
// Starts an item of points, or of lines (one pixel wide); the points added next belong to it.
void begin_points(DrawList& list, DrawTag tag, float size, Colour colour);
void begin_lines(DrawList& list, DrawTag tag, Colour colour);
void add_point(DrawList& list, double x, double y);
void add_picture_load(DrawList& list, TextureSetId set);
