/*
 * Turns a draw list into immediate-mode OpenGL calls, keeping the items' order because it decides
 * what is in front. set_up_drawing must have run in the context before the first frame; draw_frame
 * then clears and hands over to draw_items, which picks a routine by each item's kind. A DrawState
 * that lives for one draw_items call drops repeated state calls and starts out knowing nothing, so
 * changes made between two calls do no harm.
 */
#include "media/drawer.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "media/text.h"

namespace {

constexpr float ALPHA_THRESHOLD = 0.1f;

// The GL state the items set, as far as the drawer knows it: a call that would set what is set
// already is left out.
class DrawState {
 public:
  void texturing(bool on) {
    if (texturing_known_ && texturing_ == on) return;
    if (on) {
      glEnable(GL_TEXTURE_2D);
    } else {
      glDisable(GL_TEXTURE_2D);
    }
    texturing_ = on;
    texturing_known_ = true;
  }

  void texture(unsigned name) {
    if (bound_known_ && bound_ == name) return;
    glBindTexture(GL_TEXTURE_2D, name);
    bound_ = name;
    bound_known_ = true;
  }

  void colour(Colour c) {
    if (colour_known_ && colour_ == c) return;
    glColor3f(c.r, c.g, c.b);
    colour_ = c;
    colour_known_ = true;
  }

  void point_size(float size) {
    if (point_size_ == size) return;
    glPointSize(size);
    point_size_ = size;
  }

  void line_width(float width) {
    if (line_width_ == width) return;
    glLineWidth(width);
    line_width_ = width;
  }

  // After code outside the drawer had the context (the text drawer, the picture loader).
  void forget() { *this = DrawState{}; }

 private:
  bool texturing_known_ = false, texturing_ = false;
  bool bound_known_ = false;
  unsigned bound_ = 0;
  bool colour_known_ = false;
  Colour colour_{};
  // -1 stands for unknown: OpenGL takes only sizes above zero, so the first valid size differs
  // from it and is set.
  float point_size_ = -1.0f, line_width_ = -1.0f;
};

void draw_quad(DrawState& state, const DrawItem& item) {
  state.texturing(item.textured);
  // A plain quad leaves the binding alone, so the same picture drawn after it needs no new bind.
  if (item.textured) state.texture(item.texture);
  state.colour(item.colour);
  glBegin(GL_QUADS);
  for (const QuadVertex& c : item.corners) {
    glTexCoord2f(c.s, c.t);
    glVertex2d(c.x, c.y);
  }
  glEnd();
}

// The raster position takes the colour current when it is set.
void draw_line_of_text(DrawState& state, const DrawList& list, const DrawItem& item) {
  state.texturing(false);
  state.colour(item.colour);
  draw_text(item.x, item.y, item.font, list.text_of(item));
  state.forget();
}

void draw_points(DrawState& state, const DrawList& list, const DrawItem& item, GLenum mode) {
  state.texturing(false);
  state.colour(item.colour);
  // Size and width are set before glBegin, as OpenGL refuses these calls between glBegin and
  // glEnd.
  if (mode == GL_POINTS) {
    state.point_size(item.size);
  } else {
    state.line_width(item.size);
  }
  glBegin(mode);
  for (const DrawPoint& p : list.points_of(item)) glVertex2d(p.x, p.y);
  glEnd();
}

}  // namespace

void set_up_drawing() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, 1, 0, 1);
  // The modelview matrix stays selected, so the glLoadIdentity in draw_frame resets that one and
  // keeps the projection.
  glMatrixMode(GL_MODELVIEW);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glEnable(GL_BLEND);
  glEnable(GL_ALPHA_TEST);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glAlphaFunc(GL_GREATER, ALPHA_THRESHOLD);
}

void draw_frame(const DrawList& list) {
  // Depth must go with the colour: at one common depth, values left from the last frame would hide
  // the new items.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  draw_items(list);
}

void draw_items(const DrawList& list) {
  DrawState state;
  for (const DrawItem& item : list.items) {
    switch (item.kind) {
      case DrawKind::QUAD:
        draw_quad(state, item);
        break;
      case DrawKind::TEXT:
        draw_line_of_text(state, list, item);
        break;
      case DrawKind::POINTS:
        draw_points(state, list, item, GL_POINTS);
        break;
      case DrawKind::LINES:
        draw_points(state, list, item, GL_LINES);
        break;
      case DrawKind::LOAD_PICTURES:
        load_texture_set(item.pictures);
        state.forget();
        break;
    }
  }
}
