/*
 * Pins the rules of the ten-place highscore table: where a result is inserted, which rank a score
 * gets, what an index outside the table reads as, and how names are copied and cut. The table is
 * one global in which a place's score, name and ship share an index, so an insert has to move all
 * three together. The tests load it through fill_table or insert_highscore and read it back
 * through the accessors, the ships directly. The fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <string>

#include "persist/highscores.h"

using vya::highscores;

namespace {

using Scores = std::array<int, HIGHSCORE_COUNT>;

const Scores EMPTY = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
const Scores DESCENDING = {900, 800, 700, 600, 500, 400, 300, 200, 100, 0};
const Scores FULL = {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100};
const Scores NEGATIVE = {5, 0, -3, -10, -20, -30, -40, -50, -60, -70};

// Fills the table with the given scores; place p is named "P<p>" and flew ship 2.
void fill_table(const Scores& scores) {
  reset_highscores();
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    highscores.highscore_score[i] = scores[i];
    // An all-zero table keeps the names and ships that the reset gave it, so its places read
    // "EMPTY" and SHIP_NONE. Scores are compared by value, which means no case can have ten named
    // places that all score zero.
    if (scores != EMPTY) {
      set_highscore_name(i, "P" + std::to_string(i + 1));
      highscores.highscore_ship[i] = 2;
    }
  }
}

class HighscoreTable : public ::testing::Test {
 protected:
  void SetUp() override { reset_highscores(); }
};

struct InsertCase {
  const char* what;
  Scores before;
  int score;
  int new_index;  // -1: the table stays as it was
  Scores after;
};

// In "zero on an empty table" the scores are the same before and after; only the name NEW at index
// 0 shows that the result went in.
TEST_F(HighscoreTable, InsertPlacesTheResultAboveEveryScoreItEqualsOrBeats) {
  const InsertCase cases[] = {
      {"empty table", EMPTY, 500, 0, {500, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"tie in the middle", DESCENDING, 800, 1, {900, 800, 800, 700, 600, 500, 400, 300, 200, 100}},
      {"below every place", DESCENDING, -1, -1, DESCENDING},
      {"equal to place 10 of a full table", FULL, 100, 9,
       {1000, 900, 800, 700, 600, 500, 400, 300, 200, 100}},
      {"zero on an empty table", EMPTY, 0, 0, EMPTY},
      {"negatives compare signed", NEGATIVE, -4, 3, {5, 0, -3, -4, -10, -20, -30, -40, -50, -60}},
      {"most negative int below a negative table", NEGATIVE, INT_MIN, -1, NEGATIVE},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.what);
    fill_table(c.before);
    insert_highscore(c.score, "NEW", 1);
    // Counts the old places met so far, skipping the new entry. For the tie in the middle, index 0
    // expects P1, index 1 is NEW, index 2 expects P2 and index 9 expects P9, while the old P10 has
    // dropped off. With new_index -1 nothing is skipped and P1 to P10 stay put.
    int shifted_from = 0;
    for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
      EXPECT_EQ(highscore_score_at(i), c.after[i]) << "index " << i;
      if (i == c.new_index) {
        EXPECT_STREQ(highscore_name_at(i), "NEW");
        EXPECT_EQ(highscores.highscore_ship[i], 1);
        continue;
      }
      // Every other entry keeps its name and ship, moved down one place below the new one.
      ++shifted_from;
      std::string expected = c.before == EMPTY ? "EMPTY" : "P" + std::to_string(shifted_from);
      EXPECT_EQ(highscore_name_at(i), expected) << "index " << i;
      EXPECT_EQ(highscores.highscore_ship[i], c.before == EMPTY ? SHIP_NONE : 2) << "index " << i;
    }
  }
}

// Ranks count from 1, and -1 means no place. For 800 in DESCENDING both 900 and 800 count as
// better, giving rank 3, although inserting the same score would put it at index 1, the second
// place.
TEST_F(HighscoreTable, RankCountsAnEqualStoredScoreAsBetter) {
  const struct {
    Scores table;
    int score;
    int rank;
  } cases[] = {
      {DESCENDING, 800, 3}, {DESCENDING, 950, 1}, {DESCENDING, 1, 10}, {DESCENDING, 0, -1},
      {EMPTY, 0, -1},       {EMPTY, 1, 1},        {NEGATIVE, -3, 4},   {NEGATIVE, 1, 2},
      {NEGATIVE, INT_MIN, -1},
  };
  for (const auto& c : cases) {
    fill_table(c.table);
    EXPECT_EQ(highscore_rank_for_score(c.score), c.rank) << "score " << c.score;
  }
}

TEST_F(HighscoreTable, AccessorsOutsideTheTableGiveTheErrorValues) {
  fill_table(DESCENDING);
  for (int index : {-1, HIGHSCORE_COUNT, INT_MIN, INT_MAX}) {
    EXPECT_EQ(highscore_score_at(index), -1);
    EXPECT_STREQ(highscore_name_at(index), "ERROR");
  }
  EXPECT_EQ(highscore_score_at(9), 0);
  EXPECT_STREQ(highscore_name_at(9), "P10");
}

TEST_F(HighscoreTable, ResetGivesTenEmptyPlaces) {
  // SetUp has already emptied the table, so it is filled first to give the reset something to
  // clear.
  fill_table(FULL);
  reset_highscores();
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    EXPECT_EQ(highscore_score_at(i), 0);
    EXPECT_STREQ(highscore_name_at(i), "EMPTY");
    EXPECT_EQ(highscores.highscore_ship[i], SHIP_NONE);
  }
}

TEST_F(HighscoreTable, InsertedNameIsAnOwnCopy) {
  char caller[] = "ACE";
  insert_highscore(10, caller, 0);
  caller[0] = 'X';
  EXPECT_STREQ(highscore_name_at(0), "ACE");

  // A name taken from the table itself survives the shift that overwrites its place.
  insert_highscore(20, highscore_name_at(0), 1);
  EXPECT_STREQ(highscore_name_at(0), "ACE");
  EXPECT_STREQ(highscore_name_at(1), "ACE");

  // A null name is accepted and stored as an empty string, not as "EMPTY".
  insert_highscore(30, nullptr, 2);
  EXPECT_STREQ(highscore_name_at(0), "");
}

TEST_F(HighscoreTable, LongNamesAreCutTo31BytesOnACharacterBoundary) {
  const std::string a30(30, 'a');
  const struct {
    std::string name;
    std::string kept;
  } cases[] = {
      {"", ""},
      {std::string(31, 'b'), std::string(31, 'b')},
      {std::string(200, 'c'), std::string(31, 'c')},
      {a30 + "\xC3\xA9", a30},                                  // two-byte character split
      {a30.substr(2) + "\xE2\x82\xAC" + "x", a30.substr(2) + "\xE2\x82\xAC"},  // ends exactly
      {a30.substr(1) + "\xF0\x9F\x9A\x80", a30.substr(1)},      // four-byte character split
      {std::string(40, '\x80'), std::string(31, '\x80')},      // not UTF-8: cut by bytes
  };
  for (const auto& c : cases) {
    // The table is not emptied between cases: each score of 1 ties with the one before and goes in
    // above it, so the newest name is at index 0. A kept name may be shorter than 31 bytes: 30
    // letters and a two-byte character make 32, and the whole character goes, leaving 30.
    insert_highscore(1, c.name.c_str(), 0);
    EXPECT_EQ(highscore_name_at(0), c.kept) << "name of " << c.name.size() << " bytes";
  }
}

}  // namespace
