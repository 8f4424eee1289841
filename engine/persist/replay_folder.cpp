/*
 * Writes a finished flight's replay into the replay folder and prunes the table flights kept
 * there. save_replay makes the text first, so a replay that cannot be written leaves the disk
 * untouched; then come the folder, the sweep of stale temporary files, the last flight's file and,
 * for a flight that entered the table, a second file and the pruning. A kept flight's score is
 * read back from its file name alone: kept_replay_name writes it and kept_score parses it, so the
 * name format and the patterns that match it must change together.
 */
#include "persist/replay_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "messages.h"
#include "safe_file.h"

namespace {

constexpr mode_t REPLAY_FOLDER_MODE = 0700;
// "2026-12-15_183005_score-012345.vyr": the start in local time, then the score in at least six
// digits. Only names of exactly this shape are ever removed.
constexpr const char* KEPT_NAME_FORMAT = "%04d-%02d-%02d_%02d%02d%02d_score-%06d.vyr";
// Each '0' stands for any digit; the rest must match KEPT_NAME_FORMAT up to the score.
constexpr std::string_view KEPT_NAME_DATE = "0000-00-00_000000_score-";
constexpr std::string_view KEPT_NAME_END = ".vyr";
constexpr std::size_t KEPT_SCORE_MIN_DIGITS = 6;
// The largest 32-bit int, 2147483647, has ten digits.
constexpr std::size_t KEPT_SCORE_MAX_DIGITS = 10;
constexpr int TM_YEAR_BASE = 1900;
constexpr const char* NOT_SAVED_MESSAGE = "%s: %s not saved: %s\n";
constexpr const char* NOT_WRITABLE = "the flight cannot be written as a replay";
constexpr const char* TOO_LONG = "the flight is longer than a replay holds (an hour)";

struct KeptReplay {
  std::string name;
  long long score;
};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A digit where the date pattern has a digit, its other characters as they are.
bool matches_date(std::string_view text) {
  // Reads text without a bounds check, so the caller must first make sure it is at least as long
  // as the pattern.
  for (std::size_t i = 0; i < KEPT_NAME_DATE.size(); ++i) {
    if (KEPT_NAME_DATE[i] == '0' ? !is_digit(text[i]) : text[i] != KEPT_NAME_DATE[i]) return false;
  }
  return true;
}

// The score of a file named as kept flights are; none for any other name.
std::optional<long long> kept_score(std::string_view name) {
  if (name.size() < KEPT_NAME_DATE.size() + KEPT_NAME_END.size() || !matches_date(name) ||
      !name.ends_with(KEPT_NAME_END))
    return std::nullopt;
  // For "2026-12-15_183005_score-012345.vyr", 34 characters less 24 of date and 4 of ending leave
  // "012345", which gives 12345.
  const std::string_view digits = name.substr(
      KEPT_NAME_DATE.size(), name.size() - KEPT_NAME_DATE.size() - KEPT_NAME_END.size());
  if (digits.size() < KEPT_SCORE_MIN_DIGITS || digits.size() > KEPT_SCORE_MAX_DIGITS ||
      !std::all_of(digits.begin(), digits.end(), is_digit))
    return std::nullopt;
  // Ten digits can reach 9999999999, beyond a 32-bit int, hence the wider type.
  long long score = 0;
  for (char c : digits) score = score * 10 + (c - '0');
  return score;
}

std::string folder_path(const std::string& name) { return std::string(REPLAY_FOLDER) + "/" + name; }

void report_not_saved(const std::string& path, const char* reason) {
  std::fprintf(stderr, NOT_SAVED_MESSAGE, program_name(), shown_path(path).c_str(), reason);
}

bool save_as(const std::string& name, const std::string& text) {
  const std::string path = folder_path(name);
  if (replace_file(path, text)) return true;
  report_not_saved(path, std::strerror(errno));
  return false;
}

// Regular files named as kept flights are, but for the one just written.
std::vector<KeptReplay> other_kept_replays(const std::string& written) {
  std::vector<KeptReplay> kept;
  DIR* dir = opendir(REPLAY_FOLDER);
  if (dir == nullptr) return kept;
  while (const dirent* entry = readdir(dir)) {
    const auto score = kept_score(entry->d_name);
    struct stat file;
    // AT_SYMLINK_NOFOLLOW looks at the entry itself, so a symbolic link is not a regular file here
    // and is neither counted nor removed.
    if (score && entry->d_name != written &&
        fstatat(dirfd(dir), entry->d_name, &file, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(file.st_mode))
      kept.push_back({entry->d_name, *score});
  }
  closedir(dir);
  return kept;
}

// Beside the one just written, the best KEPT_REPLAYS - 1 stay. Of equal scores the later flight
// ranks higher, as in the highscore table; names sort by date.
void remove_beyond_kept(const std::string& written) {
  std::vector<KeptReplay> others = other_kept_replays(written);
  // The new flight takes one of the ten places whatever its score, so with ten others the lowest
  // of them goes.
  const std::size_t stay = KEPT_REPLAYS - 1;
  if (others.size() <= stay) return;
  std::sort(others.begin(), others.end(), [](const KeptReplay& a, const KeptReplay& b) {
    return a.score != b.score ? a.score > b.score : a.name > b.name;
  });
  for (std::size_t i = stay; i < others.size(); ++i) unlink(folder_path(others[i].name).c_str());
}

}  // namespace

Replay new_replay(std::uint32_t seed, int ship, const std::string& profile) {
  Replay replay;
  replay.game_version = VYA_GAME_VERSION;
  replay.seed = seed;
  replay.ship = ship;
  replay.profile = profile;
  replay.date = std::time(nullptr);
  return replay;
}

std::string kept_replay_name(const Replay& replay) {
  std::tm local{};
  localtime_r(&replay.date, &local);
  char name[96];
  // A negative score would put a minus sign in the name, which kept_score rejects, and the file
  // would then never be pruned.
  std::snprintf(name, sizeof name, KEPT_NAME_FORMAT, local.tm_year + TM_YEAR_BASE, local.tm_mon + 1,
                local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, std::max(replay.score, 0));
  return name;
}

bool save_replay(const Replay& replay, bool entered_table) {
  const std::string text = replay_text(replay);
  if (text.empty()) {
    report_not_saved(folder_path(LAST_REPLAY_FILE), replay.frames > REPLAY_MAX_FRAMES ? TOO_LONG : NOT_WRITABLE);
    return false;
  }
  // A folder left by an earlier flight is the usual case, so EEXIST is no failure.
  if (mkdir(REPLAY_FOLDER, REPLAY_FOLDER_MODE) != 0 && errno != EEXIST) {
    report_not_saved(folder_path(LAST_REPLAY_FILE), std::strerror(errno));
    return false;
  }
  sweep_stale_temp_files_in(REPLAY_FOLDER, [](std::string_view name) {
    return name == LAST_REPLAY_FILE || kept_score(name).has_value();
  });
  bool saved = save_as(LAST_REPLAY_FILE, text);
  if (!entered_table) return saved;
  const std::string kept = kept_replay_name(replay);
  // A failure to write the last flight does not stop this copy, but without this copy nothing is
  // pruned: no older flight is given up for one that was not saved.
  if (!save_as(kept, text)) return false;
  remove_beyond_kept(kept);
  return saved;
}
