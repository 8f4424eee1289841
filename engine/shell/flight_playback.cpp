#include "shell/flight_playback.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "media/asset_names.h"
#include "media/audio.h"
#include "shell/flight_start.h"
#include "shell/flight_watch.h"
#include "state/checksum.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::run;

namespace {

struct Playback {
  Replay replay;
  std::uint32_t frames = 0;    // frames run since the start
  CommandTrail commands;       // every move taken
  std::size_t moves_taken = 0;
  // At the last frame's command point, the flight's checksum there: the last check waits for the
  // end, which the command may bring.
  bool at_last_command_point = false;
  std::uint32_t last_command_point_flight = 0;
  std::size_t next_move = 0;   // the first move not yet taken
  std::size_t next_check = 0;  // the first check not yet made
  PlaybackEnd end;
  void (*on_end)() = nullptr;
};

Playback playback;

int nav_flown() {
  const int state = run.game_state == STATE_QUIT_PROMPT ? run.resume_state : run.game_state;
  return state == STATE_NAV2 ? 2 : 1;
}

// The game's own figures, before the return to the menu resets them.
PlaybackFigures figures_now() {
  const int nav = nav_flown();
  return {.ship = run.selected_ship,
          .assists = vya::flight.assists,
          .score = vya::flight.score,
          .hull = vya::ship.hull,
          .frames = playback.frames,
          .nav_reached = nav,
          .stage_completed = nav == 2 && vya::progress.nav_complete == 1,
          .shots_fired = vya::flight.shots_fired,
          .hits = vya::flight.hits};
}

void finish(int status, std::string difference) {
  if (playback.end.ended) return;
  playback.end = {true, status, std::move(difference), figures_now()};
  if (playback.on_end != nullptr) playback.on_end();
}

void add_difference(std::string& text, const char* what, long long now, long long recorded) {
  if (now == recorded) return;
  if (!text.empty()) text += ", ";
  text += std::string(what) + " " + std::to_string(now) + " (recorded " + std::to_string(recorded) + ")";
}

std::string checksum_text(std::uint32_t checksum) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", checksum);
  return text;
}

bool checked_format() { return playback.replay.format >= REPLAY_FORMAT_VERSION; }

bool check_due() {
  const std::vector<ReplayCheck>& checks = playback.replay.checks;
  return playback.next_check < checks.size() && checks[playback.next_check].frame == playback.frames;
}

// The recording's check of this frame against the playback's.
void compare_check(std::uint32_t now) {
  const std::uint32_t recorded = playback.replay.checks[playback.next_check++].checksum;
  if (now == recorded) return;
  finish(PLAYBACK_DIFFERENT_ENDING, "the flight went otherwise than recorded by frame " +
                                        std::to_string(playback.frames) + " (the game's state has checksum " +
                                        checksum_text(now) + ", recorded " + checksum_text(recorded) + ")");
}

// Before the frame's command: the state the ticks so far left, in the checksum of the replay's
// format. The last frame's check of today's format waits for the flight's end.
void check_command_point() {
  if (playback.end.ended || !check_due()) return;
  if (!checked_format()) {
    compare_check(flight_checksum());
  } else if (playback.frames == playback.replay.frames) {
    playback.at_last_command_point = true;
    playback.last_command_point_flight = whole_flight_checksum();
  } else {
    compare_check(flight_check(whole_flight_checksum(), playback.commands));
  }
}

// The flight's end, told by the state's hook before the return to the menu resets the score: the
// recorded ending; and in today's format every recorded command taken, and the last frame's check
// (the flight as the command point found it, when a command ended it).
void flight_ends() {
  const Replay& replay = playback.replay;
  std::string difference;
  add_difference(difference, "score", vya::flight.score, replay.score);
  add_difference(difference, "hull", vya::ship.hull, replay.hull);
  add_difference(difference, "frames", playback.frames, replay.frames);
  if (!difference.empty()) finish(PLAYBACK_DIFFERENT_ENDING, "the flight ended with " + difference);
  if (checked_format() && playback.moves_taken != replay.moves.size())
    finish(PLAYBACK_DIFFERENT_ENDING, "the flight ended at frame " + std::to_string(playback.frames) +
                                          " with recorded commands still to take");
  if (checked_format() && check_due()) {
    const std::uint32_t flight =
        playback.at_last_command_point ? playback.last_command_point_flight : whole_flight_checksum();
    compare_check(flight_check(flight, playback.commands));
  }
  finish(PLAYBACK_SAME_ENDING, "");
}

// The moves recorded after as many frames as have run, in place of the player's.
bool command_due(Command& command) {
  command.count = 0;
  check_command_point();
  if (playback.end.ended) return false;
  const std::vector<ReplayMove>& moves = playback.replay.moves;
  while (playback.next_move < moves.size() && moves[playback.next_move].frame <= playback.frames &&
         command.add(moves[playback.next_move].move)) {
    ++playback.next_move;
  }
  return true;
}

// A tick runs only while the recorded flight goes on: not once its commands ended it (the quit,
// the restart), nor past its last recorded frame.
bool tick_begins() {
  if (!playback.end.ended && playback.frames >= playback.replay.frames) {
    finish(PLAYBACK_DIFFERENT_ENDING, "the flight had not ended by frame " + std::to_string(playback.replay.frames) +
                                          " (score " + std::to_string(vya::flight.score) + ", hull " +
                                          std::to_string(vya::ship.hull) + ")");
  }
  if (playback.end.ended) return false;
  playback.at_last_command_point = false;
  ++playback.frames;
  return true;
}

// Never recorded: a recording of a ship selection left unflown is not kept.
void flight_left() {
  finish(PLAYBACK_DIFFERENT_ENDING,
         "the flight left the ship selection unflown at frame " + std::to_string(playback.frames));
}

void move_taken(const Move& move) {
  playback.commands.add(playback.frames, move);
  ++playback.moves_taken;
}

// The playback takes no notice of a flight started (only a restart starts one, and it ends the
// playback) or of the shut-down: it gives the commands, follows the moves taken and runs the ticks.
const FlightWatch PLAYBACK_WATCH{
    [](unsigned, bool) {}, flight_left, command_due, move_taken, tick_begins, [] {},
};
const FlightEndHook PLAYBACK_END_HOOK{[] {
  if (!playback.end.ended) flight_ends();
}};

}  // namespace

void start_playback(const Replay& replay, void (*on_end)()) {
  flight_watch.use(&PLAYBACK_WATCH);
  flight_end_hook.use(&PLAYBACK_END_HOOK);
  run.selected_ship = replay.ship;
  start_flight_afresh(replay.seed, replay.assists);
  playback = {};
  playback.replay = replay;
  playback.on_end = on_end;
  run.game_state = STATE_SHIP_SELECT;
  run.screen_loaded = 0;
  // The ship selection runs with the menu's song, as it does after the menu.
  start_screen_music(MENU_SONG);
}

void end_playback() { finish(PLAYBACK_SAME_ENDING, ""); }

const PlaybackEnd& playback_end() { return playback.end; }
