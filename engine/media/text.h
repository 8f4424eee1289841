#pragma once
// One line of bitmap text at a point of the 0..1 screen, in the current colour.

#include <cstddef>

#include "platform/backend.h"

enum FontNumber {
  FONT_TIMES_ROMAN_10 = 4,
  FONT_HELVETICA_10 = 6,
  FONT_HELVETICA_12 = 7,
};

// Draws UTF-8 text from (x, y) rightwards: a character the font lacks, and each byte that is not
// part of a valid character, is drawn as "?". A start outside the screen draws nothing, a line
// running past an edge is cut there. An unknown font number draws nothing.
void draw_text(float x, float y, int font, const char* text);

// How far the pen moves drawing text: the sum of its characters' advances, in pixels.
int text_width(int font, const char* text);

// Copies text into out (out_size bytes, the terminating zero included); text wider than
// max_width pixels, or longer than out holds, is cut after the last whole character that leaves
// room for "…" and ends with it.
void fit_text(char* out, size_t out_size, int font, const char* text, int max_width);

// What draw_text draws with: the game's bitmap fonts, unless a test puts in a drawer that also
// records each line.
struct TextOutput {
  void (*draw)(float x, float y, int font, const char* text);
};
extern Backend<TextOutput> text_output;
