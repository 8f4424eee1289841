/*
 * Runs the engine on the first argument; without one, exits 0.
 */
#include "messages.h"
#include "shell/entry.h"

int main(int argc, char** argv) {
  set_program_name("engine");
  if (argc < 2) return 0;
  return run_engine(argv[1]);
}
