#include "platform/frame_clock.h"

#include <GL/freeglut.h>

#include "platform/input_wait.h"

namespace {

int toolkit_elapsed_ms() { return glutGet(GLUT_ELAPSED_TIME); }
void toolkit_post_redisplay() { glutPostRedisplay(); }

const FrameClock toolkit_clock{toolkit_elapsed_ms, wait_for_input, toolkit_post_redisplay, glutIdleFunc};

}  // namespace

Backend<FrameClock> frame_clock{toolkit_clock};
