#pragma once
// One line of bitmap text at a point of the 0..1 screen, in the current colour.

enum FontNumber {
  FONT_TIMES_ROMAN_10 = 4,
  FONT_HELVETICA_10 = 6,
  FONT_HELVETICA_12 = 7,
};

void draw_text(float x, float y, int font, const char* text);
