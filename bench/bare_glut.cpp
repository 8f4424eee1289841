// A bare freeglut program: clears and swaps 25 times a second, sleeping between frames.
// Prints its CPU use per wall second and its resident and anonymous memory after the given number of seconds
// (default 10).

#include <GL/freeglut.h>
#include <unistd.h>

#include <cstdlib>

#include "bench_common.h"

namespace {
constexpr int FRAME_MS = 40;
double start_wall = 0, start_cpu = 0, seconds = 10;
int last = 0;

void display() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glutSwapBuffers();
}

void idle() {
  const int t = glutGet(GLUT_ELAPSED_TIME);
  if (last != 0 && t < last + FRAME_MS) {
    usleep((last + FRAME_MS - t) * 1000);
    return;
  }
  last = t;
  glutPostRedisplay();
  if (now_ms() - start_wall > seconds * 1000) {
    std::printf("bare freeglut: cpu %.1f %% of a core\n", 100.0 * (cpu_ms() - start_cpu) / (now_ms() - start_wall));
    std::printf("bare freeglut: resident memory %.1f MiB, anonymous %.1f MiB\n", resident_mib(), anonymous_mib());
    std::exit(0);
  }
}
}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) seconds = std::atof(argv[1]);
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_DOUBLE | GLUT_RGBA | GLUT_DEPTH);
  glutInitWindowSize(800, 600);
  glutCreateWindow("bare");
  glutDisplayFunc(display);
  glutIdleFunc(idle);
  start_wall = now_ms();
  start_cpu = cpu_ms();
  glutMainLoop();
}
