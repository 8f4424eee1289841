#pragma once
// Every picture of the game, in the order the contact sheet shows them.

#include "picture.h"

#include <vector>

void make_logo_pictures(std::vector<Picture>& out);     // intro logos, title, launcher art
void make_menu_pictures(std::vector<Picture>& out);     // captions, words, digits, pointer
void make_panel_pictures(std::vector<Picture>& out);    // HUD, highscore panel, key help, maps
void make_flight_pictures(std::vector<Picture>& out);   // ships, rocks, shield, shots
void make_banner_pictures(std::vector<Picture>& out);   // flight banners and headings

// The launcher's banner (355 x 65) and icon, written beside the programs; the icon also at the
// sizes of the desktop's icon theme.
Picture make_launcher_banner();
Picture make_launcher_icon(int size, const std::string& file);
