#include "flight/rocks_shots.h"

void spawn_shot(int, int, double, double, double, double, double, double, double, int) {}
int free_shot_slot(const Shot*, int) { return -1; }
void update_enemies(int, int) {}
void draw_enemies(int) {}
void update_shots() {}
void draw_shots() {}
