#include "shell/display.h"

#include <cstring>
#include <initializer_list>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/server_scaling.h"
#include "platform/window.h"

namespace {

constexpr int GL_VERSION_WITH_FRAMEBUFFERS = 3;

GLuint picture_framebuffer = 0;
bool picture_tried = false;
int window_w = PICTURE_W;
int window_h = PICTURE_H;
// The last frame was drawn into the picture; otherwise straight into the window at its own size.
bool drawn_offscreen = false;
// The X server shows the picture; otherwise the renderer copies it into the window.
bool server_scales = false;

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

// The depth buffer keeps the game's layering rule: the first thing drawn at a pixel stays in front.
bool make_picture_framebuffer() {
  if (!framebuffers_available()) return false;
  glGenFramebuffers(1, &picture_framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, picture_framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, make_renderbuffer(GL_RGBA8));
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                            make_renderbuffer(GL_DEPTH_COMPONENT24));
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    // Until the first frame is drawn, the picture is black.
    glViewport(0, 0, PICTURE_W, PICTURE_H);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) glDeleteFramebuffers(1, &picture_framebuffer);
  if (!complete) picture_framebuffer = 0;
  return complete;
}

// Mesa's renderers that run on the processor. A graphics card copies the picture into the window
// in a fraction of a millisecond, and the swap then waits for the display's refresh; on the
// processor the X server's scaling is several times cheaper.
bool software_renderer() {
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  if (renderer == nullptr) return false;
  for (const char* name : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (std::strstr(renderer, name) != nullptr) return true;
  return false;
}

// The picture is made the first time the window is not at its size: a window that stays at
// 800x600 never pays for the picture, its depth buffer and the shared image (about 20 MiB with a
// software renderer).
bool picture_available() {
  if (picture_tried) return picture_framebuffer != 0;
  picture_tried = true;
  if (!make_picture_framebuffer()) return false;
  server_scales = software_renderer() && start_server_scaling(PICTURE_W, PICTURE_H);
  return true;
}

// The window's pixels outside the picture are black: the bars either side of it or above and
// below it.
void clear_bars(const PictureArea& area) {
  glEnable(GL_SCISSOR_TEST);
  if (area.h == window_h) {
    glScissor(0, 0, area.x, window_h);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(area.x + area.w, 0, window_w - area.x - area.w, window_h);
  } else {
    glScissor(0, 0, window_w, area.y);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, area.y + area.h, window_w, window_h - area.y - area.h);
  }
  glClear(GL_COLOR_BUFFER_BIT);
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

void init_picture() { window_pixels(window_w, window_h); }

void on_reshape(int width, int height) {
  window_w = width;
  window_h = height;
}

// At the picture's own size the frame is drawn straight into the window, centred, exactly as
// the offscreen picture would show it but without reading it back: a window of 800x600 costs
// nothing more than it ever did. Beside bars the window is cleared and the drawing held inside the
// picture's place, which wide points and text would otherwise overrun.
void begin_picture() {
  const PictureArea area = fit_picture(window_w, window_h);
  drawn_offscreen = !(area.w == PICTURE_W && area.h == PICTURE_H) && picture_available();
  if (drawn_offscreen) {
    glBindFramebuffer(GL_FRAMEBUFFER, picture_framebuffer);
    glViewport(0, 0, PICTURE_W, PICTURE_H);
    return;
  }
  const int x = (window_w - PICTURE_W) / 2, y = (window_h - PICTURE_H) / 2;
  glViewport(x, y, PICTURE_W, PICTURE_H);
  if (window_w == PICTURE_W && window_h == PICTURE_H) return;
  glClear(GL_COLOR_BUFFER_BIT);
  glScissor(x, y, PICTURE_W, PICTURE_H);
  glEnable(GL_SCISSOR_TEST);
}

void finish_picture() { glFinish(); }

bool shown_by_swap() { return !(drawn_offscreen && server_scales); }

// Scaled by the X server, or by the renderer: one copy of the picture into the window, nearest
// pixels at whole factors, smoothed between them.
void show_picture() {
  if (drawn_offscreen && server_scales) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_framebuffer);
    show_scaled(fit_picture(window_w, window_h), window_w, window_h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return;
  }
  if (drawn_offscreen) {
    const PictureArea area = fit_picture(window_w, window_h);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    clear_bars(area);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_framebuffer);
    glBlitFramebuffer(0, 0, PICTURE_W, PICTURE_H, area.x, area.y, area.x + area.w, area.y + area.h,
                      GL_COLOR_BUFFER_BIT, area.sharp ? GL_NEAREST : GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glFlush();
  swap_window();
}
