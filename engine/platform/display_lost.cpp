#include "platform/display_lost.h"

#include <unistd.h>

#include <cstdio>

#include "messages.h"

// Xlib's names (None, Status, Bool) come after every other header.
#include <X11/Xlib.h>

namespace {

int (*shut_down_on_loss)() = nullptr;

// Xlib runs this when the connection is gone and ends the process if it returns. The toolkit's
// clean-up at exit would only talk to the dead display again, so the process ends here.
int on_display_lost(Display* display) {
  std::fprintf(stderr, "%s: the connection to display %s was lost\n", program_name(),
               printable(DisplayString(display)).c_str());
  const int status = shut_down_on_loss();
  std::fflush(nullptr);
  _exit(status);
}

}  // namespace

void when_display_lost(int (*shut_down)()) {
  shut_down_on_loss = shut_down;
  XSetIOErrorHandler(on_display_lost);
}
