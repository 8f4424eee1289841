#include "persist/highscores.h"

int highscore_score[HIGHSCORE_COUNT];
int highscore_ship[HIGHSCORE_COUNT];

void insert_highscore(int, const char*, int) {}
int highscore_score_at(int) { return -1; }
const char* highscore_name_at(int) { return "ERROR"; }
int highscore_rank_for_score(int) { return -1; }
void reset_highscores() {}
