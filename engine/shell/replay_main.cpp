/*
 * Sets the program name first, then exits with run_replay's status.
 */
#include "messages.h"
#include "shell/replay_entry.h"

int main(int argc, char** argv) {
  set_program_name("vya-replay");
  return run_replay(argc, argv);
}
