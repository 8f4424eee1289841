#pragma once
// The front-end screens: each adds its picture of the frame to the list and changes nothing.

#include "media/draw_list.h"

void draw_intro(DrawList& list);
void draw_main_menu(DrawList& list);
void draw_settings_menu(DrawList& list);
void draw_controls_screen(DrawList& list);
void draw_stage_select(DrawList& list);
void draw_highscore_screen(DrawList& list);
void draw_credits(DrawList& list);
void draw_ship_select(DrawList& list);
void draw_quit_prompt(DrawList& list);
