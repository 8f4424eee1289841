#include "craft/hud.h"

char flight_message[64] = "";
int flight_message_timer = 0;

void draw_hud() {}
void show_flight_message(const char*, int) {}
