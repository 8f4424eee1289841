/*
 * Turns a file that could not be played, or a playback that has ended, into one JSON line. Both
 * public functions fill a JsonObject through chained calls, and the order of those calls is the
 * order of the fields in the output. Keys and text pass through json_string, while numbers, flags
 * and nested objects go in as they are.
 */
#include "shell/replay_verdict.h"

#include <string_view>

#include "messages.h"
#include "state/ship.h"

namespace {

constexpr const char* PLAYED = "played";
constexpr const char* WENT_OTHERWISE = "went_otherwise";
constexpr const char* UNREADABLE = "unreadable";
constexpr const char* OTHER_RULES = "other_rules";
constexpr int UNPLAYABLE_STATUS = 2;

// One JSON object, its fields in the order they are added.
class JsonObject {
 public:
  JsonObject& number(std::string_view key, long long value) { return field(key, std::to_string(value)); }
  JsonObject& flag(std::string_view key, bool value) { return field(key, value ? "true" : "false"); }
  JsonObject& text(std::string_view key, std::string_view value) { return field(key, json_string(value)); }
  JsonObject& object(std::string_view key, const JsonObject& value) { return field(key, value.line()); }
  std::string line() const { return "{" + fields_ + "}"; }

 private:
  // value must already be JSON. The comma goes in front of each field but the first, so line() can
  // close the object after any call.
  JsonObject& field(std::string_view key, const std::string& value) {
    if (!fields_.empty()) fields_ += ',';
    fields_ += json_string(key) + ':' + value;
    return *this;
  }
  std::string fields_;
};

// format goes out as a number but rules as text: 7 is written in quotes, and a reader has to
// expect that.
void add_versions(JsonObject& verdict, int format, int rules, const std::string& game) {
  verdict.number("format", format).text("rules", std::to_string(rules)).text("game", game);
}

}  // namespace

std::string unplayable_verdict(const ReplayRead& read) {
  const bool other_rules = read.outcome == ReplayRead::OTHER_RULES;
  JsonObject verdict;
  verdict.number("status", UNPLAYABLE_STATUS)
      .text("verdict", other_rules ? OTHER_RULES : UNREADABLE)
      .text("reason", replay_read_reason(read));
  if (other_rules) {
    add_versions(verdict, read.version, read.rules, read.game_version);
  } else if (read.version > 0) {
    // A version still at 0 leaves the format field out.
    verdict.number("format", read.version);
  }
  return verdict.line();
}

std::string playback_verdict(const Replay& replay, const PlaybackEnd& end) {
  const PlaybackFigures& figures = end.figures;
  // Any status but this one counts as went_otherwise and adds a reason and first_difference.
  const bool same = end.status == PLAYBACK_SAME_ENDING;
  JsonObject verdict;
  verdict.number("status", end.status).text("verdict", same ? PLAYED : WENT_OTHERWISE);
  if (!same) verdict.text("reason", end.difference);
  add_versions(verdict, replay.format, replay.rules, replay.game_version);
  JsonObject assists;
  assists.flag("hold_to_fire", figures.assists.hold_to_fire != 0).number("game_speed", figures.assists.game_speed);
  verdict.number("seed", replay.seed)
      .number("ship", figures.ship)
      .text("ship_name", player_ship_name(figures.ship))
      .text("profile", replay.profile)
      .text("date", replay_date_text(replay))
      .object("assists", assists)
      .flag("assisted", figures.assists.any())
      .number("score", figures.score)
      .number("hull", figures.hull)
      .number("frames", figures.frames)
      .number("nav_reached", figures.nav_reached)
      .flag("stage_completed", figures.stage_completed)
      .number("shots_fired", figures.shots_fired)
      .number("hits", figures.hits);
  // The count of frames played doubles as the place of the difference: a playback ending otherwise
  // with frames at 120 gives 120 in both fields.
  if (!same) verdict.number("first_difference", figures.frames);
  return verdict.text("digest", replay_digest(replay)).line();
}
