#include "platform/display_lost.h"

#include <unistd.h>

#include <cstdio>

#include "messages.h"

// Xlib's names (None, Status, Bool) come after every other header.
#include <X11/Xlib.h>

namespace {

int (*shut_down_on_loss)() = nullptr;

// Xlib runs this when the connection to the X server is gone and ends the process if it returns.
int on_x_display_lost(Display* display) {
  end_on_display_lost(DisplayString(display));
  _exit(1);
}

}  // namespace

void when_display_lost(int (*shut_down)()) {
  shut_down_on_loss = shut_down;
  XSetIOErrorHandler(on_x_display_lost);
}

// The clean-up at exit would only talk to the dead display again, so the process ends here.
void end_on_display_lost(const char* display_name) {
  if (shut_down_on_loss == nullptr) return;
  std::fprintf(stderr, "%s: the connection to display %s was lost\n", program_name(), printable(display_name).c_str());
  const int status = shut_down_on_loss();
  std::fflush(nullptr);
  _exit(status);
}
