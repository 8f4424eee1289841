#pragma once
// The ten best results, shared by all profiles; index 0 is place 1.

#include <cstddef>
#include <string_view>

constexpr int HIGHSCORE_COUNT = 10;
constexpr int SHIP_NONE = -1;
// Each place owns its name: at most 31 bytes and the terminating zero.
constexpr int HIGHSCORE_NAME_SIZE = 32;

namespace vya {

// An empty table: ten places of score 0, "EMPTY", no ship.
struct Highscores {
  int highscore_score[HIGHSCORE_COUNT] = {};
  int highscore_ship[HIGHSCORE_COUNT] = {SHIP_NONE, SHIP_NONE, SHIP_NONE, SHIP_NONE, SHIP_NONE,
                                         SHIP_NONE, SHIP_NONE, SHIP_NONE, SHIP_NONE, SHIP_NONE};
  char highscore_name[HIGHSCORE_COUNT][HIGHSCORE_NAME_SIZE] = {"EMPTY", "EMPTY", "EMPTY", "EMPTY", "EMPTY",
                                                               "EMPTY", "EMPTY", "EMPTY", "EMPTY", "EMPTY"};
};

extern Highscores highscores;

}  // namespace vya

// Enters a result above every stored score it equals or beats; the name is copied, cut as
// set_highscore_name cuts it. A result below all ten places leaves the table unchanged.
void insert_highscore(int score, const char* name, int ship);
int highscore_score_at(int index);
const char* highscore_name_at(int index);
// The place a score is announced with: a stored equal score counts as better. -1 if none.
int highscore_rank_for_score(int score);

// Copies a name into a place's buffer, cut to 31 bytes but never inside a UTF-8 character.
void set_highscore_name(int index, std::string_view name);
// The length of the longest start of text of at most max_bytes that ends on a UTF-8 character
// boundary.
std::size_t utf8_cut_length(std::string_view text, std::size_t max_bytes);

// Ten places of score 0, "EMPTY", no ship.
void reset_highscores();
