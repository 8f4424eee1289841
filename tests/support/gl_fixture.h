#pragma once
// Real OpenGL in one window opened as the game opens its own, alone on an X server of the test
// process's own.
// The fixture sets the game's fixed GL state once (through init_game), resets every subsystem
// before each test, draws the drawing parts' list with the game's drawer and reads pixels back from
// the back buffer before any swap.

#include <gtest/gtest.h>

#include <cstdint>

#include "media/draw_list.h"

struct Rgb {
  int r, g, b;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};
std::ostream& operator<<(std::ostream& os, const Rgb& c);

class GlTest : public ::testing::Test {
 protected:
  static constexpr int WIDTH = 800;
  static constexpr int HEIGHT = 600;

  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Clears colour and depth and loads identity, as every frame starts.
  void begin_frame();
  // Draws what the test's drawing parts added to `list` over the frame, as the game's drawer does,
  // and empties the list.
  void draw();

  DrawList list;
  // Window pixel (column x from the left, row y from the bottom) of the frame drawn so far.
  Rgb pixel(int x, int y);
  // The pixel under a point of the 0..1 screen.
  Rgb pixel_at(double sx, double sy);
  // True if any pixel in the box (screen units) differs from black.
  bool any_lit(double left, double bottom, double right, double top);
  // Leftmost lit column in a band of rows (screen units); -1 if none.
  int first_lit_column(double bottom, double top);
};

// The first texel of a texture name as GL holds it; (-1, -1, -1) for an empty name.
Rgb first_texel(unsigned id);

// Fills a GL texture name with one colour, 2x2 texels, RGBA.
void upload_solid_texture(unsigned id, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255);
// Fills a GL texture name with 2x2 opaque texels of four colours, to show which way up and
// which way round a picture is drawn. Texture row 0 is the bottom one.
void upload_quadrant_texture(unsigned id, Rgb bottom_left, Rgb bottom_right, Rgb top_left, Rgb top_right);
