#include "platform/frame_clock.h"

#include <GL/freeglut.h>

#include "platform/input_wait.h"
#include "platform/stop_signals.h"

namespace {

void (*game_idle)() = nullptr;
void (*stop_answer)() = nullptr;

// The toolkit's one idle callback, from the first set_idle or answer_stop_signals on: the game's
// idle while it has one, and otherwise (the window hidden, no frames) the one wait with no frame
// due. A stop signal ends either wait, and is answered once it is over.
void run_idle() {
  if (game_idle != nullptr) {
    game_idle();
  } else {
    wait_while_hidden();
  }
  if (stop_answer != nullptr && take_stop_request()) stop_answer();
}

int toolkit_elapsed_ms() { return glutGet(GLUT_ELAPSED_TIME); }
void toolkit_post_redisplay() { glutPostRedisplay(); }

void toolkit_set_idle(void (*idle)()) {
  game_idle = idle;
  glutIdleFunc(run_idle);
}

const FrameClock toolkit_clock{toolkit_elapsed_ms, wait_for_input, toolkit_post_redisplay, toolkit_set_idle};

}  // namespace

Backend<FrameClock> frame_clock{toolkit_clock};

void answer_stop_signals(void (*answer)()) {
  stop_answer = answer;
  glutIdleFunc(run_idle);
}
