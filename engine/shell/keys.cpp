#include "shell/keys.h"

#include <cstdlib>

void on_key(unsigned char, int, int) {}
void on_special_key_down(int, int, int) {}
void on_special_key_up(int, int, int) {}
void quit_from_main_menu() { std::exit(1); }
