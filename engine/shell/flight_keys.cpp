#include "shell/flight_keys.h"

void flight_key(unsigned char) {}
void flight_special_key_down(int) {}
void flight_special_key_up(int) {}
