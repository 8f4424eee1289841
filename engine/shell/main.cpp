#include "shell/entry.h"

int main(int argc, char** argv) {
  if (argc < 2) return 0;
  return run_engine(argv[1]);
}
