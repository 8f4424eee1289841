#pragma once
// Immediate-mode quads shared by the craft's drawing code.

#include <GL/gl.h>

// One corner of a quad: position and texture coordinate.
struct QuadVertex {
  double x, y;
  float s, t;
};

inline void draw_quad_vertices(const QuadVertex (&v)[4]) {
  glBegin(GL_QUADS);
  for (const QuadVertex& c : v) {
    glTexCoord2f(c.s, c.t);
    glVertex2d(c.x, c.y);
  }
  glEnd();
}

// Axis-aligned quad, corners lower left, lower right, upper right, upper left at (0,0) (1,0) (1,1) (0,1).
inline void draw_quad(double left, double bottom, double right, double top) {
  draw_quad_vertices({{left, bottom, 0, 0}, {right, bottom, 1, 0}, {right, top, 1, 1}, {left, top, 0, 1}});
}

// A picture under a fixed texture name, modulated by a colour.
inline void draw_picture(unsigned texture, float r, float g, float b, double left, double bottom, double right,
                         double top) {
  glBindTexture(GL_TEXTURE_2D, texture);
  glColor3f(r, g, b);
  draw_quad(left, bottom, right, top);
}
