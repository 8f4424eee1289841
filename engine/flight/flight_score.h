#pragma once
// The flight's score offered to the highscore table, under the profile's name with the ship flown.
// A flight flown with an assist (persist/assists.h) is not entered: the table's file has no room to
// mark it, and its places are for flights flown as the game is.
void offer_flight_score();
