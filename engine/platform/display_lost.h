#pragma once
// The connection to the X display lost (a logout, an X server that ended): Xlib would end the
// process there and then, without saving anything.

// From now on a lost display runs shut_down, then ends the process with the status it returns;
// one line on standard error says why the game ended, as Xlib's own handler would have.
void when_display_lost(int (*shut_down)());
