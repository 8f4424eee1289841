#pragma once
// The ten best results, shared by all profiles; index 0 is place 1.

constexpr int HIGHSCORE_COUNT = 10;
constexpr int SHIP_NONE = -1;

extern int highscore_score[HIGHSCORE_COUNT];
extern int highscore_ship[HIGHSCORE_COUNT];

void insert_highscore(int score, const char* name, int ship);
int highscore_score_at(int index);
const char* highscore_name_at(int index);
int highscore_rank_for_score(int score);

// Ten places of score 0, "EMPTY", no ship.
void reset_highscores();
