#pragma once
// One line of bitmap text at a point of the 0..1 screen, in the current colour.

#include "platform/backend.h"

enum FontNumber {
  FONT_TIMES_ROMAN_10 = 4,
  FONT_HELVETICA_10 = 6,
  FONT_HELVETICA_12 = 7,
};

// Draws text from (x, y) rightwards; a start outside the screen draws nothing, a line running
// past an edge is cut there. An unknown font number draws nothing.
void draw_text(float x, float y, int font, const char* text);

// What draw_text draws with: the toolkit's bitmap fonts, unless a test puts in a drawer that also
// records each line.
struct TextOutput {
  void (*draw)(float x, float y, int font, const char* text);
};
extern Backend<TextOutput> text_output;
