/*
 * Draws single quads at once with the GL state as it stands. The draw_picture calls bind a texture
 * but do not enable texturing, so texturing_on must come first for the picture to show.
 */
#include "media/quad.h"

#include <GL/gl.h>

void set_colour(Colour c) { glColor3f(c.r, c.g, c.b); }

void texturing_on() { glEnable(GL_TEXTURE_2D); }

void texturing_off() { glDisable(GL_TEXTURE_2D); }

void draw_quad_vertices(const QuadVertex (&v)[4]) {
  glBegin(GL_QUADS);
  for (const QuadVertex& c : v) {
    glTexCoord2f(c.s, c.t);
    glVertex2d(c.x, c.y);
  }
  glEnd();
}

void draw_quad(const ScreenRect& r) {
  draw_quad_vertices(
      {{r.left, r.bottom, 0, 0}, {r.right, r.bottom, 1, 0}, {r.right, r.top, 1, 1}, {r.left, r.top, 0, 1}});
}

void draw_picture(unsigned texture, const ScreenRect& rect) {
  glBindTexture(GL_TEXTURE_2D, texture);
  draw_quad(rect);
}

void draw_picture(unsigned texture, Colour colour, const ScreenRect& rect) {
  glBindTexture(GL_TEXTURE_2D, texture);
  // This colour stays current for later drawing.
  set_colour(colour);
  draw_quad(rect);
}
