#pragma once
// The display lost (a logout, an X server or a Wayland compositor that ended): without this the
// process would end there and then (Xlib's way) or as if the window were closed, without saving
// anything or with the wrong status.

// From now on a lost display runs shut_down, then ends the process with the status it returns;
// one line on standard error says why the game ended.
void when_display_lost(int (*shut_down)());
// The display told the game it has gone: the end above, when it was asked for; otherwise returns.
void end_on_display_lost(const char* display_name);
