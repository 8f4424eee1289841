#pragma once
// Every way out of the game ends in one shutdown: pads closed, sound library closed, settings
// saved. Leaving through the main menu ends with status 1; closing the window and the stop
// signals end with 0; a display that goes away (a logout, an X server or a compositor that
// ended) with 1.

constexpr int EXIT_STATUS_MENU = 1;
constexpr int EXIT_STATUS_CLOSED = 0;
constexpr int EXIT_STATUS_DISPLAY_LOST = 1;

// Asks for the end: the main loop returns once the callback running now is done. The first
// request's status stands.
void end_game(int status);

// A flight under its game-over banner ended as the banner's end ends it, then pads, sound library,
// settings, in that order; returns the status asked for (EXIT_STATUS_CLOSED when none was: the
// window was closed).
int shut_down();

// From now on a lost display ends the game through shut_down, where it would end without saving
// anything. Called once the settings are loaded, so a display lost earlier never saves the
// defaults over the player's file.
void shut_down_when_display_lost();
