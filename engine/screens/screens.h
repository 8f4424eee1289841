#pragma once
// The front-end screens, each drawn once per frame by the display callback.

void draw_intro();
void draw_main_menu();
void draw_settings_menu();
void draw_controls_screen();
void draw_stage_select();
void draw_highscore_screen();
void draw_credits();
void draw_ship_select();
void draw_quit_prompt();
