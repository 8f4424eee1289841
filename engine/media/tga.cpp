#include "media/tga.h"

int texture_pixel_format = 0;

int load_tga_texture(const char*, unsigned) { return TGA_ERR_OPEN; }
int is_power_of_two_size(int) { return 0; }
