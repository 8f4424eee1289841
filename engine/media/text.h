#pragma once
// One line of bitmap text at a point of the 0..1 screen, in the current colour.

enum FontNumber {
  FONT_TIMES_ROMAN_10 = 4,
  FONT_HELVETICA_10 = 6,
  FONT_HELVETICA_12 = 7,
};

// Draws text from (x, y) rightwards; a start outside the screen draws nothing, a line running
// past an edge is cut there. An unknown font number draws nothing.
void draw_text(float x, float y, int font, const char* text);
// Test seam: when set, told every draw_text call as it is made.
extern void (*text_drawn)(float x, float y, int font, const char* text);
