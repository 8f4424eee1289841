#include "shell/replay_entry.h"

int main(int argc, char** argv) { return run_replay(argc, argv); }
