#include "media/texture_sets.h"

void load_texture_set(int) {}
