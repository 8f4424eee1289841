#include "persist/highscores.h"

#include <cstring>

using vya::highscores;

vya::Highscores vya::highscores;

namespace {

constexpr const char* INVALID_INDEX_NAME = "ERROR";
constexpr int INVALID_INDEX_SCORE = -1;
// A UTF-8 character is at most four bytes: a lead byte and up to three continuation bytes.
constexpr int UTF8_MAX_CONTINUATION = 3;

bool valid_index(int index) { return index >= 0 && index < HIGHSCORE_COUNT; }

bool utf8_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

void copy_cut_name(char* buffer, std::string_view name) {
  std::memset(buffer, 0, HIGHSCORE_NAME_SIZE);
  std::size_t length = utf8_cut_length(name, HIGHSCORE_NAME_SIZE - 1);
  if (length > 0) std::memcpy(buffer, name.data(), length);
}

void copy_place(int to, int from) {
  highscores.highscore_score[to] = highscores.highscore_score[from];
  highscores.highscore_ship[to] = highscores.highscore_ship[from];
  std::memcpy(highscores.highscore_name[to], highscores.highscore_name[from], HIGHSCORE_NAME_SIZE);
}

}  // namespace

std::size_t utf8_cut_length(std::string_view text, std::size_t max_bytes) {
  if (text.size() <= max_bytes) return text.size();
  std::size_t cut = max_bytes;
  // Back off to the lead byte of a character the cut would split; bytes that are not UTF-8
  // (stray continuation bytes) move the cut back no further than one character could.
  for (int i = 0; i < UTF8_MAX_CONTINUATION && cut > 0; ++i) {
    if (!utf8_continuation(static_cast<unsigned char>(text[cut]))) break;
    --cut;
  }
  return utf8_continuation(static_cast<unsigned char>(text[cut])) ? max_bytes : cut;
}

void set_highscore_name(int index, std::string_view name) {
  if (!valid_index(index)) return;
  copy_cut_name(highscores.highscore_name[index], name);
}

void insert_highscore(int score, const char* name, int ship) {
  int place = 0;
  while (place < HIGHSCORE_COUNT && highscores.highscore_score[place] > score) ++place;
  if (place == HIGHSCORE_COUNT) return;
  // The name may be one of the table's own buffers, which the shift below overwrites.
  char copy[HIGHSCORE_NAME_SIZE];
  copy_cut_name(copy, name != nullptr ? name : "");
  for (int j = HIGHSCORE_COUNT - 1; j > place; --j) copy_place(j, j - 1);
  highscores.highscore_score[place] = score;
  highscores.highscore_ship[place] = ship;
  std::memcpy(highscores.highscore_name[place], copy, HIGHSCORE_NAME_SIZE);
}

int highscore_score_at(int index) {
  return valid_index(index) ? highscores.highscore_score[index] : INVALID_INDEX_SCORE;
}

const char* highscore_name_at(int index) {
  return valid_index(index) ? highscores.highscore_name[index] : INVALID_INDEX_NAME;
}

int highscore_rank_for_score(int score) {
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    if (highscores.highscore_score[i] < score) return i + 1;
  }
  return -1;
}

void reset_highscores() { highscores = {}; }
