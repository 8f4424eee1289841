#include "shell/display.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <cstring>

#define GL_GLEXT_PROTOTYPES
#include <GL/freeglut.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>

namespace {

constexpr int GL_VERSION_WITH_FRAMEBUFFERS = 3;
// The picture travels to the X server as 32-bit pixels of a 24-bit visual, blue in the lowest byte.
constexpr int PICTURE_DEPTH = 24;
constexpr int BYTES_PER_PIXEL = 4;

GLuint picture_framebuffer = 0;
int window_w = PICTURE_W;
int window_h = PICTURE_H;
// The last frame was drawn into the picture; otherwise straight into the window at its own size.
bool drawn_offscreen = false;

// The picture is scaled on the X server (the Render extension), not by the renderer: a software
// renderer takes several milliseconds to scale a full-screen picture, the server's pixel library
// or the desktop's graphics card a fraction of that. The game's process only reads the picture
// back (a copy of 800x600 pixels) and hands it over through shared memory.
struct ServerSide {
  Display* display = nullptr;
  XImage* image = nullptr;
  XShmSegmentInfo shared{};
  bool shared_attached = false;
  Pixmap pixmap = 0;
  GC gc = nullptr;
  Picture source = 0;
  Picture window = 0;
  PictureArea scaled_for{};
  // The server has copied the last picture out of the shared image (it says so in an event).
  bool image_free = true;
  int completion_event = 0;
};
ServerSide server;
using WireToEvent = Bool (*)(Display*, XEvent*, xEvent*);
WireToEvent xlib_completion_conversion = nullptr;

// Runs as the server's note that a shared image was copied is read off the connection, whoever
// reads it; the note itself is of no further use.
Bool note_image_copied(Display* d, XEvent* event, xEvent* wire) {
  xlib_completion_conversion(d, event, wire);
  server.image_free = true;
  return False;
}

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

bool attach_refused = false;
int refuse_attach(Display*, XErrorEvent*) {
  attach_refused = true;
  return 0;
}

// A server that offers shared memory may still refuse it (a display reached over the network);
// its refusal must not end the program.
bool attach_shared(Display* d) {
  XSync(d, False);
  attach_refused = false;
  XErrorHandler previous = XSetErrorHandler(refuse_attach);
  const bool attached = XShmAttach(d, &server.shared) != 0;
  XSync(d, False);
  XSetErrorHandler(previous);
  return attached && !attach_refused;
}

// Shared memory where the server offers it (a local display), else the pixels go over the wire.
XImage* make_image(Visual* visual) {
  Display* d = server.display;
  if (XShmQueryExtension(d)) {
    XImage* image = XShmCreateImage(d, visual, PICTURE_DEPTH, ZPixmap, nullptr, &server.shared, PICTURE_W, PICTURE_H);
    if (image != nullptr) {
      server.shared.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
      void* memory = server.shared.shmid >= 0 ? shmat(server.shared.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
      if (memory != reinterpret_cast<void*>(-1)) {
        image->data = server.shared.shmaddr = static_cast<char*>(memory);
        server.shared.readOnly = True;
        server.shared_attached = attach_shared(d);
      }
      // Marked for removal at once: it goes when both sides let go, however the program ends.
      if (server.shared.shmid >= 0) shmctl(server.shared.shmid, IPC_RMID, nullptr);
      if (server.shared_attached) {
        server.completion_event = XShmGetEventBase(d) + ShmCompletion;
        xlib_completion_conversion = XESetWireToEvent(d, server.completion_event, note_image_copied);
        return image;
      }
      if (memory != reinterpret_cast<void*>(-1)) shmdt(memory);
      image->data = nullptr;
      XDestroyImage(image);
    }
  }
  XImage* image = XCreateImage(d, visual, PICTURE_DEPTH, ZPixmap, 0, nullptr, PICTURE_W, PICTURE_H, 32, 0);
  if (image != nullptr) image->data = new char[static_cast<size_t>(image->bytes_per_line) * image->height];
  return image;
}

bool make_server_side() {
  Display* d = glXGetCurrentDisplay();
  const Window window = glXGetCurrentDrawable();
  int event_base = 0, error_base = 0;
  XWindowAttributes attributes;
  XVisualInfo visual;
  if (d == nullptr || window == 0 || !XRenderQueryExtension(d, &event_base, &error_base) ||
      XGetWindowAttributes(d, window, &attributes) == 0 ||
      !XMatchVisualInfo(d, DefaultScreen(d), PICTURE_DEPTH, TrueColor, &visual)) {
    return false;
  }
  XRenderPictFormat* window_format = XRenderFindVisualFormat(d, attributes.visual);
  XRenderPictFormat* picture_format = XRenderFindStandardFormat(d, PictStandardRGB24);
  if (window_format == nullptr || picture_format == nullptr) return false;
  server.display = d;
  server.image = make_image(visual.visual);
  if (server.image == nullptr || server.image->bits_per_pixel != BYTES_PER_PIXEL * 8) return false;
  server.pixmap = XCreatePixmap(d, window, PICTURE_W, PICTURE_H, PICTURE_DEPTH);
  server.gc = XCreateGC(d, server.pixmap, 0, nullptr);
  // Padding the edges keeps smoothing from fading the picture's border into the bars.
  XRenderPictureAttributes pad{};
  pad.repeat = RepeatPad;
  server.source = XRenderCreatePicture(d, server.pixmap, picture_format, CPRepeat, &pad);
  server.window = XRenderCreatePicture(d, window, window_format, 0, nullptr);
  return true;
}

// The source is sampled through the inverse of the scale: window pixel (x, y), counted from the
// top, shows picture pixel (x * 800 / w, 600 - y * 600 / h). The picture's rows arrive bottom
// first, as GL reads them, so the same transform turns them over.
void scale_source_for(const PictureArea& area) {
  if (area == server.scaled_for) return;
  XTransform transform{{{XDoubleToFixed(static_cast<double>(PICTURE_W) / area.w), 0, 0},
                        {0, XDoubleToFixed(-static_cast<double>(PICTURE_H) / area.h), XDoubleToFixed(PICTURE_H)},
                        {0, 0, XDoubleToFixed(1.0)}}};
  XRenderSetPictureTransform(server.display, server.source, &transform);
  XRenderSetPictureFilter(server.display, server.source, area.sharp ? FilterNearest : FilterBilinear, nullptr, 0);
  server.scaled_for = area;
}

// The window's pixels outside the picture are black; the bars lie either side of it or above and
// below it (X counts rows from the top).
void fill_bars(const PictureArea& area, int top) {
  const XRenderColor black{0, 0, 0, 0xffff};
  const bool side_bars = area.h == window_h;
  if (side_bars) {
    XRenderFillRectangle(server.display, PictOpSrc, server.window, &black, 0, 0, area.x, window_h);
    XRenderFillRectangle(server.display, PictOpSrc, server.window, &black, area.x + area.w, 0,
                         window_w - area.x - area.w, window_h);
  } else {
    XRenderFillRectangle(server.display, PictOpSrc, server.window, &black, 0, 0, window_w, top);
    XRenderFillRectangle(server.display, PictOpSrc, server.window, &black, 0, top + area.h, window_w,
                         window_h - top - area.h);
  }
}

// The shared image is written again only once the server has copied the last picture out of it;
// 40 ms on, its note has long been read, so the game seldom waits.
void show_on_server() {
  Display* d = server.display;
  if (!server.image_free) XSync(d, False);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, picture_framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, BYTES_PER_PIXEL);
  glReadPixels(0, 0, PICTURE_W, PICTURE_H, GL_BGRA, GL_UNSIGNED_BYTE, server.image->data);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (server.shared_attached) {
    server.image_free = false;
    XShmPutImage(d, server.pixmap, server.gc, server.image, 0, 0, 0, 0, PICTURE_W, PICTURE_H, True);
  } else {
    XPutImage(d, server.pixmap, server.gc, server.image, 0, 0, 0, 0, PICTURE_W, PICTURE_H);
  }
  const PictureArea area = fit_picture(window_w, window_h);
  const int top = window_h - area.y - area.h;
  scale_source_for(area);
  XRenderComposite(d, PictOpSrc, server.source, None, server.window, 0, 0, 0, 0, area.x, top, area.w, area.h);
  fill_bars(area, top);
  XFlush(d);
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

void init_picture() {
  window_w = glutGet(GLUT_WINDOW_WIDTH);
  window_h = glutGet(GLUT_WINDOW_HEIGHT);
  if (picture_framebuffer != 0 || !make_picture_framebuffer()) return;
  if (make_server_side()) return;
  glDeleteFramebuffers(1, &picture_framebuffer);
  picture_framebuffer = 0;
}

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
  drawn_offscreen = picture_framebuffer != 0 && !(area.w == PICTURE_W && area.h == PICTURE_H);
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

void show_picture() {
  if (drawn_offscreen) {
    show_on_server();
    return;
  }
  glDisable(GL_SCISSOR_TEST);
  glFlush();
  glutSwapBuffers();
}
