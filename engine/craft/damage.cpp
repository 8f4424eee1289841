#include "craft/damage.h"

void damage_player(int, int) {}
