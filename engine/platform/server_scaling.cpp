#include "platform/server_scaling.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xlibint.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <X11/extensions/Xrender.h>

namespace {

// The picture travels to the X server as 32-bit pixels of a 24-bit visual, blue in the lowest byte.
constexpr int PICTURE_DEPTH = 24;
constexpr int BYTES_PER_PIXEL = 4;

struct ServerSide {
  Display* display = nullptr;
  int picture_w = 0;
  int picture_h = 0;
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

size_t image_bytes(const XImage* image) { return static_cast<size_t>(image->bytes_per_line) * image->height; }

// Shared memory, where the server offers it and takes it (a local display); null otherwise. The
// segment is marked for removal at once: it goes when both sides let go, however the program ends.
XImage* make_shared_image(Display* d, Visual* visual) {
  if (!XShmQueryExtension(d)) return nullptr;
  XImage* image =
      XShmCreateImage(d, visual, PICTURE_DEPTH, ZPixmap, nullptr, &server.shared, server.picture_w, server.picture_h);
  if (image == nullptr) return nullptr;
  server.shared.shmid = shmget(IPC_PRIVATE, image_bytes(image), IPC_CREAT | 0600);
  void* memory = server.shared.shmid >= 0 ? shmat(server.shared.shmid, nullptr, 0) : nullptr;
  if (server.shared.shmid >= 0) shmctl(server.shared.shmid, IPC_RMID, nullptr);
  if (memory == reinterpret_cast<void*>(-1)) memory = nullptr;
  image->data = server.shared.shmaddr = static_cast<char*>(memory);
  server.shared.readOnly = True;
  if (memory != nullptr && attach_shared(d)) {
    xlib_completion_conversion = XESetWireToEvent(d, XShmGetEventBase(d) + ShmCompletion, note_image_copied);
    server.shared_attached = true;
    return image;
  }
  if (memory != nullptr) shmdt(memory);
  image->data = nullptr;
  XDestroyImage(image);
  return nullptr;
}

// Without shared memory the pixels go over the wire.
XImage* make_image(Display* d, Visual* visual) {
  if (XImage* shared = make_shared_image(d, visual)) return shared;
  XImage* image =
      XCreateImage(d, visual, PICTURE_DEPTH, ZPixmap, 0, nullptr, server.picture_w, server.picture_h, 32, 0);
  if (image != nullptr) image->data = new char[image_bytes(image)];
  return image;
}

// The source is sampled through the inverse of the scale: window pixel (x, y), counted from the
// top, shows picture pixel (x * picture_w / w, picture_h - y * picture_h / h). The picture's rows
// arrive bottom first, as GL reads them, so the same transform turns them over.
void scale_source_for(const PictureArea& area) {
  if (area == server.scaled_for) return;
  XTransform transform{
      {{XDoubleToFixed(static_cast<double>(server.picture_w) / area.w), 0, 0},
       {0, XDoubleToFixed(-static_cast<double>(server.picture_h) / area.h), XDoubleToFixed(server.picture_h)},
       {0, 0, XDoubleToFixed(1.0)}}};
  XRenderSetPictureTransform(server.display, server.source, &transform);
  XRenderSetPictureFilter(server.display, server.source, area.sharp ? FilterNearest : FilterBilinear, nullptr, 0);
  server.scaled_for = area;
}

// The window's pixels outside the picture are black; the bars lie either side of it or above and
// below it (X counts rows from the top).
void fill_bars(const PictureArea& area, int top, int window_w, int window_h) {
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

}  // namespace

bool start_server_scaling(int picture_w, int picture_h) {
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
  server.picture_w = picture_w;
  server.picture_h = picture_h;
  server.image = make_image(d, visual.visual);
  if (server.image == nullptr || server.image->bits_per_pixel != BYTES_PER_PIXEL * 8) return false;
  server.pixmap = XCreatePixmap(d, window, server.picture_w, server.picture_h, PICTURE_DEPTH);
  server.gc = XCreateGC(d, server.pixmap, 0, nullptr);
  // Padding the edges keeps smoothing from fading the picture's border into the bars.
  XRenderPictureAttributes pad{};
  pad.repeat = RepeatPad;
  server.source = XRenderCreatePicture(d, server.pixmap, picture_format, CPRepeat, &pad);
  server.window = XRenderCreatePicture(d, window, window_format, 0, nullptr);
  return true;
}

// The shared image is written again only once the server has copied the last picture out of it;
// 40 ms on, its note has long been read, so the game seldom waits.
void show_scaled(const PictureArea& area, int window_w, int window_h) {
  Display* d = server.display;
  if (!server.image_free) XSync(d, False);
  glPixelStorei(GL_PACK_ALIGNMENT, BYTES_PER_PIXEL);
  glReadPixels(0, 0, server.picture_w, server.picture_h, GL_BGRA, GL_UNSIGNED_BYTE, server.image->data);
  if (server.shared_attached) {
    server.image_free = false;
    XShmPutImage(d, server.pixmap, server.gc, server.image, 0, 0, 0, 0, server.picture_w, server.picture_h, True);
  } else {
    XPutImage(d, server.pixmap, server.gc, server.image, 0, 0, 0, 0, server.picture_w, server.picture_h);
  }
  const int top = window_h - area.y - area.h;
  scale_source_for(area);
  XRenderComposite(d, PictOpSrc, server.source, None, server.window, 0, 0, 0, 0, area.x, top, area.w, area.h);
  fill_bars(area, top, window_w, window_h);
  XFlush(d);
}
