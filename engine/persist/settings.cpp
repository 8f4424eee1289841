#include "persist/settings.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <istream>
#include <string_view>

#include "messages.h"
#include "persist/highscores.h"
#include "safe_file.h"

using vya::highscores;
using vya::settings;

vya::Settings vya::settings;

namespace {

// Factor plus either weight is odd, so a change of any single score, by any amount, always
// changes the checksum (an odd multiplier is invertible modulo 2^32).
constexpr std::uint32_t CHECKSUM_FACTOR = 7919;
constexpr std::uint32_t CHECKSUM_WEIGHT_TOP = 26;     // places 1-5
constexpr std::uint32_t CHECKSUM_WEIGHT_BOTTOM = 14;  // places 6-10
constexpr int CHECKSUM_TOP_PLACES = 5;

constexpr const char* KEY_VERSION = "id";
constexpr const char* KEY_CHECKSUM = "checksum";
constexpr char NAME_SUFFIX = 'n';
constexpr char SHIP_SUFFIX = 's';

constexpr const char* VERSION_MESSAGE = "Configuration file found, file version: %s\n";
constexpr const char* INVALID_KEY_MESSAGE =
    "Warning: invalid property in 'settings.cfg' (line %d): %s\n";
constexpr const char* UNREAD_MESSAGE =
    "%s: %s not read: %s; left as it is, this run's settings and highscores are not saved\n";
constexpr const char* NOT_SAVED_MESSAGE = "%s: %s not saved: %s\n";

constexpr const char* HEAD_FORMAT =
    "[ver]\nid=%.1f\n\n[video]\nfullscreen=%d\n\n[sound]\nsfx=%d\nmusic=%d\nsfxvol=%d\n"
    "musicvol=%d\n\n";
constexpr const char* SCORES_HEADER = "[scores]\n";
constexpr const char* PLACE_FORMAT = "%d=%d\n%dn=%s\n%ds=%d\n";
constexpr const char* CHECKSUM_FORMAT = "checksum=%d\n";

struct IntSetting {
  const char* key;
  int vya::Settings::*value;
};

constexpr IntSetting INT_SETTINGS[] = {
    {"sfx", &vya::Settings::sfx_on},
    {"music", &vya::Settings::music_on},
    {"sfxvol", &vya::Settings::sfx_volume},
    {"musicvol", &vya::Settings::music_volume},
    {"fullscreen", &vya::Settings::fullscreen},
};

// SETTINGS_FILE was there but could not be read whole: this run never writes over it.
bool settings_file_unread = false;
bool messages_said = true;

struct LoadState {
  int stored_checksum = 0;
  int has_checksum = 0;
};

bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Leading blanks, an optional sign, then digits up to the first other character; no digits
// give 0. Out-of-range values are held at the nearest int.
int parse_int(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > limit) magnitude = limit;
  }
  return static_cast<int>(negative ? -magnitude : magnitude);
}

// Both messages are flushed at once: they must reach a pipe even if the process is killed later.
void print_version(std::string_view value) {
  if (!messages_said) return;
  std::printf(VERSION_MESSAGE, std::string(value).c_str());
  std::fflush(stdout);
}

void print_invalid_key(int line_number, std::string_view key) {
  if (!messages_said) return;
  std::printf(INVALID_KEY_MESSAGE, line_number, std::string(key).c_str());
  std::fflush(stdout);
}

// A key of a highscore place: the place number, then nothing, 'n' or 's'.
bool apply_place_key(std::string_view key, std::string_view value) {
  for (int place = 1; place <= HIGHSCORE_COUNT; ++place) {
    std::string number = std::to_string(place);
    int index = place - 1;
    if (key == number) {
      highscores.highscore_score[index] = parse_int(value);
    } else if (key == number + NAME_SUFFIX) {
      set_highscore_name(index, value);
    } else if (key == number + SHIP_SUFFIX) {
      highscores.highscore_ship[index] = parse_int(value);
    } else {
      continue;
    }
    return true;
  }
  return false;
}

bool apply_key(std::string_view key, std::string_view value, LoadState& state) {
  if (key == KEY_VERSION) {
    print_version(value);
    return true;
  }
  for (const IntSetting& setting : INT_SETTINGS) {
    if (key == setting.key) {
      settings.*setting.value = parse_int(value);
      return true;
    }
  }
  if (apply_place_key(key, value)) return true;
  if (key == KEY_CHECKSUM) {
    state.stored_checksum = parse_int(value);
    state.has_checksum = 1;
    return true;
  }
  return false;
}

void read_line(std::string_view line, int line_number, LoadState& state) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  if (line.empty() || line.front() == '[' || line.front() == '#') return;
  std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return;
  std::string_view key = line.substr(0, equals);
  if (!apply_key(key, line.substr(equals + 1), state)) {
    print_invalid_key(line_number, key);
  }
}

// A name is written up to its first control character, so it can never add or end a line.
std::string_view written_name(int index) {
  std::string_view name = highscore_name_at(index);
  for (std::size_t i = 0; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c < 0x20 || c == 0x7F) return name.substr(0, i);
  }
  return name;
}

// The settings screen has a digit for each step and nothing else; the file keeps any number.
void bring_volumes_into_range() {
  settings.sfx_volume = std::clamp(settings.sfx_volume, VOLUME_STEP_MIN, VOLUME_STEP_MAX);
  settings.music_volume = std::clamp(settings.music_volume, VOLUME_STEP_MIN, VOLUME_STEP_MAX);
}

// Named in full, so a player whose game runs in a folder of its own can find the file.
void report_not_saved(const char* path, int error) {
  std::error_code unknown;
  const std::filesystem::path full = std::filesystem::absolute(path, unknown);
  std::fprintf(stderr, NOT_SAVED_MESSAGE, program_name(), printable(full.empty() ? path : full.c_str()).c_str(),
               std::strerror(error));
}

template <typename... Args>
void append_format(std::string& out, const char* format, Args... args) {
  int length = std::snprintf(nullptr, 0, format, args...);
  if (length <= 0) return;
  std::size_t start = out.size();
  out.resize(start + static_cast<std::size_t>(length) + 1);
  std::snprintf(out.data() + start, static_cast<std::size_t>(length) + 1, format, args...);
  out.pop_back();
}

}  // namespace

int highscore_checksum() {
  std::uint32_t sum = 0;
  std::uint32_t weighted = 0;
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    std::uint32_t score = static_cast<std::uint32_t>(highscore_score_at(i));
    sum += score;
    weighted += score * (i < CHECKSUM_TOP_PLACES ? CHECKSUM_WEIGHT_TOP : CHECKSUM_WEIGHT_BOTTOM);
  }
  return static_cast<int>(sum * CHECKSUM_FACTOR + weighted);
}

void reset_settings() {
  settings = {};
  highscores = {};
}

void load_settings_from(std::istream& in) {
  reset_settings();
  LoadState state;
  std::string line;
  int line_number = 0;
  while (std::getline(in, line)) read_line(line, ++line_number, state);
  bring_volumes_into_range();
  if (!state.has_checksum || state.stored_checksum != highscore_checksum()) reset_highscores();
}

bool load_settings_file(const char* path) {
  std::string text;
  const FileRead read = read_whole_file(path, SETTINGS_MAX_BYTES, text);
  if (read.outcome != FileRead::WHOLE) {
    reset_settings();
    if (read.left_unread())
      std::fprintf(stderr, UNREAD_MESSAGE, program_name(), printable(path).c_str(),
                   unread_reason(read, SETTINGS_MAX_BYTES).c_str());
    return !read.left_unread();
  }
  std::istringstream in(text);
  load_settings_from(in);
  return true;
}

void load_settings() { settings_file_unread = !load_settings_file(SETTINGS_FILE); }

void keep_settings_messages_unsaid() { messages_said = false; }

void sweep_unfinished_settings_saves() { sweep_stale_temp_files(SETTINGS_FILE); }

std::string settings_file_text() {
  std::string text;
  append_format(text, HEAD_FORMAT, SETTINGS_FILE_VERSION, settings.fullscreen, settings.sfx_on, settings.music_on,
                settings.sfx_volume, settings.music_volume);
  text += SCORES_HEADER;
  for (int i = 0; i < HIGHSCORE_COUNT; ++i) {
    std::string name(written_name(i));
    int place = i + 1;
    append_format(text, PLACE_FORMAT, place, highscore_score_at(i), place, name.c_str(), place,
                  highscores.highscore_ship[i]);
  }
  append_format(text, CHECKSUM_FORMAT, highscore_checksum());
  return text;
}

int save_settings_file(const char* path) {
  if (replace_file(path, settings_file_text())) return 1;
  report_not_saved(path, errno);
  return 0;
}

void save_settings() {
  if (settings_file_unread) return;  // said so when it was read
  save_settings_file(SETTINGS_FILE);
}
