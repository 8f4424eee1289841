#pragma once
// Colours, pictures and plain quads in the 0..1 screen, as every screen and the flight draw them.

// An (r, g, b) colour set before a primitive; pictures are modulated by it.
struct Colour {
  float r, g, b;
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

void set_colour(Colour c);
void texturing_on();
void texturing_off();

void draw_quad_vertices(const QuadVertex (&v)[4]);
// Corners lower left, lower right, upper right, upper left at texture (0,0) (1,0) (1,1) (0,1).
void draw_quad(const ScreenRect& rect);
// A picture under a fixed texture name in the current colour, or modulated by the given one.
void draw_picture(unsigned texture, const ScreenRect& rect);
void draw_picture(unsigned texture, Colour colour, const ScreenRect& rect);
