#include "shell/game_exit.h"

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdio>

#include "media/sound_lib.h"
#include "persist/settings.h"
#include "shell/pad_input.h"

// Xlib's names (None, Status, Bool) come after every other header.
#include <X11/Xlib.h>

namespace {

bool end_asked = false;
int exit_status = EXIT_STATUS_CLOSED;

// Xlib runs this when the connection is gone and ends the process if it returns. The toolkit's
// clean-up at exit would only talk to the dead display again, so the process ends here. The one
// line says why the game ended, as Xlib's own handler would have.
int on_display_lost(Display* display) {
  std::fprintf(stderr, "engine: the connection to display %s was lost\n", DisplayString(display));
  shut_down();
  std::fflush(nullptr);
  _exit(EXIT_STATUS_DISPLAY_LOST);
}

}  // namespace

void end_game(int status) {
  if (!end_asked) exit_status = status;
  end_asked = true;
  glutLeaveMainLoop();
}

int shut_down() {
  stop_pads();
  FSOUND_Close();
  save_settings();
  return exit_status;
}

void shut_down_when_display_lost() { XSetIOErrorHandler(on_display_lost); }
