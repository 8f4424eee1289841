/*
 * Follows a growing text file by remembering how far it has read. New bytes join the unfinished
 * tail, the last complete line is parsed into a frame, and earlier lines that arrived with it are
 * passed over.
 */
#include "trace_follower.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

TracedFrame parse_traced_frame(const std::string& line) {
  std::map<std::string, std::string> values;
  std::istringstream words(line);
  for (std::string word; words >> word;) {
    const std::size_t equals = word.find('=');
    if (equals == std::string::npos) throw std::runtime_error("no key=value word: " + word + " in " + line);
    // A key given twice keeps its last value.
    values[word.substr(0, equals)] = word.substr(equals + 1);
  }
  const auto number = [&](const char* key) {
    const auto found = values.find(key);
    if (found == values.end()) throw std::runtime_error(std::string("no ") + key + " in " + line);
    const std::string& text = found->second;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so 12x is refused; an empty text would
    // pass that test and is checked by itself.
    if (text.empty() || *end != '\0') throw std::runtime_error(std::string("no number for ") + key + " in " + line);
    return value;
  };
  const auto integer = [&](const char* key) { return static_cast<int>(number(key)); };
  TracedFrame f;
  f.frame = static_cast<long>(number("frame"));
  f.game_state = integer("game_state");
  f.screen_loaded = integer("screen_loaded");
  f.main_menu_item = integer("main_menu_item");
  f.settings_item = integer("settings_item");
  f.selected_ship = integer("selected_ship");
  f.score = integer("score");
  f.hull = integer("hull");
  f.gun_energy = number("gun_energy");
  f.shots_fired = integer("shots_fired");
  f.nav_frame = integer("nav_frame");
  f.enemies_left = integer("enemies_left");
  f.game_over = integer("game_over");
  f.flight_shots = integer("flight_shots");
  f.flight_hits = integer("flight_hits");
  f.controls_row = integer("controls_row");
  f.binding_wait = integer("binding_wait");
  f.smooth_motion = integer("smooth_motion");
  return f;
}

const TracedFrame& TraceFollower::latest() {
  std::ifstream file(path_, std::ios::binary);
  // The file may not be there yet, so the previous frame stands.
  if (!file) return latest_;
  file.seekg(offset_);
  const std::string added{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  offset_ += static_cast<long long>(added.size());
  partial_ += added;
  const std::size_t end = partial_.rfind('\n');
  if (end == std::string::npos) return latest_;
  // At end 0 the subtraction would wrap round and search the whole text. For a, b and an
  // unfinished c on three lines, end is 3 and before is 1, so b is parsed.
  const std::size_t before = end == 0 ? std::string::npos : partial_.rfind('\n', end - 1);
  const std::size_t start = before == std::string::npos ? 0 : before + 1;
  latest_ = parse_traced_frame(partial_.substr(start, end - start));
  // Keeps only what follows the last newline, to be completed by a later call.
  partial_.erase(0, end + 1);
  return latest_;
}
