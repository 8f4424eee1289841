#include "shell/display.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>

#include <cstring>

namespace {

constexpr int GL_VERSION_WITH_FRAMEBUFFERS = 3;

GLuint picture_framebuffer = 0;
int window_w = PICTURE_W;
int window_h = PICTURE_H;

// Framebuffer objects are core from GL 3.0 and an extension before it; the calls are the same.
bool framebuffers_available() {
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  if (version != nullptr && version[0] >= '0' + GL_VERSION_WITH_FRAMEBUFFERS && version[0] <= '9') return true;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  return extensions != nullptr && std::strstr(extensions, "GL_ARB_framebuffer_object") != nullptr;
}

GLuint make_renderbuffer(GLenum format) {
  GLuint buffer = 0;
  glGenRenderbuffers(1, &buffer);
  glBindRenderbuffer(GL_RENDERBUFFER, buffer);
  glRenderbufferStorage(GL_RENDERBUFFER, format, PICTURE_W, PICTURE_H);
  return buffer;
}

// The window's pixels outside the picture are cleared to black (the game's clear colour); the
// bars lie either side of it or above and below it.
void clear_bars(const PictureArea& area) {
  struct Box {
    int x, y, w, h;
  };
  const int right = area.x + area.w, top = area.y + area.h;
  const bool side_bars = area.h == window_h;
  const Box bars[2] = {
      side_bars ? Box{0, 0, area.x, window_h} : Box{0, 0, window_w, area.y},
      side_bars ? Box{right, 0, window_w - right, window_h} : Box{0, top, window_w, window_h - top},
  };
  glEnable(GL_SCISSOR_TEST);
  for (const Box& bar : bars) {
    if (bar.w <= 0 || bar.h <= 0) continue;
    glScissor(bar.x, bar.y, bar.w, bar.h);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// One factor for both axes, from the side that limits it; the other side is rounded to the
// nearest pixel and centred between two bars.
PictureArea fit_picture(int window_w, int window_h) {
  PictureArea area{0, 0, window_w, window_h, false};
  if (static_cast<long>(window_w) * PICTURE_H <= static_cast<long>(window_h) * PICTURE_W) {
    area.h = static_cast<int>((static_cast<long>(window_w) * PICTURE_H + PICTURE_W / 2) / PICTURE_W);
  } else {
    area.w = static_cast<int>((static_cast<long>(window_h) * PICTURE_W + PICTURE_H / 2) / PICTURE_H);
  }
  area.x = (window_w - area.w) / 2;
  area.y = (window_h - area.h) / 2;
  area.sharp = area.w % PICTURE_W == 0 && area.h % PICTURE_H == 0 && area.w / PICTURE_W == area.h / PICTURE_H;
  return area;
}

// The depth buffer keeps the game's layering rule: the first thing drawn at a pixel stays in front.
void init_picture() {
  window_w = glutGet(GLUT_WINDOW_WIDTH);
  window_h = glutGet(GLUT_WINDOW_HEIGHT);
  if (picture_framebuffer != 0 || !framebuffers_available()) return;
  glGenFramebuffers(1, &picture_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, picture_framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, make_renderbuffer(GL_RGBA8));
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            make_renderbuffer(GL_DEPTH_COMPONENT24));
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &picture_framebuffer);
    picture_framebuffer = 0;
    return;
  }
  // Until the first frame is drawn, the window shows black.
  glViewport(0, 0, PICTURE_W, PICTURE_H);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void on_reshape(int width, int height) {
  window_w = width;
  window_h = height;
}

void begin_picture() {
  if (picture_framebuffer != 0) {
    glBindFramebuffer(GL_FRAMEBUFFER, picture_framebuffer);
    glViewport(0, 0, PICTURE_W, PICTURE_H);
    return;
  }
  glViewport((window_w - PICTURE_W) / 2, (window_h - PICTURE_H) / 2, PICTURE_W, PICTURE_H);
}

void show_picture() {
  if (picture_framebuffer != 0) {
    const PictureArea area = fit_picture(window_w, window_h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    clear_bars(area);
    glBlitFramebuffer(0, 0, PICTURE_W, PICTURE_H, area.x, area.y, area.x + area.w, area.y + area.h,
                      GL_COLOR_BUFFER_BIT, area.sharp ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  glFlush();
  glutSwapBuffers();
}
