#include "shell/flight_recorder.h"

#include <cstring>

#include "persist/highscores.h"
#include "persist/replay_folder.h"
#include "shell/flight_watch.h"
#include "state/checksum.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::run;

namespace {

struct Recorder {
  bool recording = false;
  Replay replay;
  std::uint32_t frames = 0;  // ticks begun since the start
  CommandTrail commands;     // every move noted
  // Between the command point and the tick: the command is being taken; and once its first move
  // came, the flight's checksum as the command point found it (only a move can end the flight
  // there).
  bool taking_command = false;
  bool command_point_checked = false;
  std::uint32_t command_point_flight = 0;
  vya::Highscores table_at_start;
};

Recorder recorder;

bool table_changed() {
  return std::memcmp(&vya::highscores, &recorder.table_at_start, sizeof vya::highscores) != 0;
}

void note_move(const Move& move) {
  recorder.replay.moves.push_back({recorder.frames, move});
  recorder.commands.add(recorder.frames, move);
}

std::uint32_t check_of(std::uint32_t flight) { return flight_check(flight, recorder.commands); }

// The restart's CONFIRM is the new recording's first move, in the ship selection it stands for.
void flight_started(unsigned seed, bool by_restart) {
  recorder = {};
  recorder.recording = true;
  recorder.replay = new_replay(seed, run.selected_ship, run.profile_name);
  recorder.replay.assists = vya::flight.assists;
  recorder.table_at_start = vya::highscores;
  if (by_restart) note_move({Action::CONFIRM, true});
}

void flight_left() { recorder.recording = false; }

bool flown() { return in_flight(run.game_state) || run.game_state == STATE_QUIT_PROMPT; }

// The last frame's check, in place of that frame's regular one: the flight as a tick ended it, or
// as the command point found it when a command ended it (or the shut-down, which comes between
// ticks), and every command up to the end.
void note_last_check() {
  const ReplayCheck last{recorder.frames,
                         check_of(recorder.taking_command ? recorder.command_point_flight : whole_flight_checksum())};
  std::vector<ReplayCheck>& checks = recorder.replay.checks;
  if (!checks.empty() && checks.back().frame == last.frame) checks.pop_back();
  checks.push_back(last);
}

void note_ending() {
  recorder.replay.score = vya::flight.score;
  recorder.replay.hull = vya::ship.hull;
  recorder.replay.frames = recorder.frames;
  note_last_check();
}

void end_recording(bool entered_table) {
  save_replay(recorder.replay, entered_table);
  recorder.recording = false;
}

// The flight's end, told by the state's hook before the return to the menu resets the score.
void flight_ends() {
  if (!recorder.recording) return;
  note_ending();
  end_recording(table_changed());
}

// The state the ticks so far left, before this tick's command.
bool command_due(Command&) {
  if (!recorder.recording) return true;
  recorder.taking_command = true;
  recorder.command_point_checked = false;
  if (recorder.frames > 0 && recorder.frames % REPLAY_CHECK_INTERVAL == 0)
    recorder.replay.checks.push_back({recorder.frames, check_of(whole_flight_checksum())});
  return true;
}

void move(const Move& move) {
  if (!recorder.recording) return;
  if (recorder.taking_command && !recorder.command_point_checked) {
    recorder.command_point_flight = whole_flight_checksum();
    recorder.command_point_checked = true;
  }
  note_move(move);
}

bool tick_begins() {
  recorder.taking_command = false;
  if (recorder.recording) ++recorder.frames;
  return true;
}

// Not a way the flight ends, so the table is not told: only last.vyr is written. Between ticks, the
// flight is as the next command point would find it.
void shut_down() {
  if (!recorder.recording || !flown()) return;
  if (in_flight(run.game_state)) note_move({Action::BACK, true});
  note_move({Action::YES, true});
  note_ending();
  end_recording(false);
}

const FlightWatch RECORDER_WATCH{flight_started, flight_left, command_due, move, tick_begins, shut_down};
const FlightEndHook RECORDER_END_HOOK{flight_ends};

}  // namespace

void start_recorder() {
  flight_watch.use(&RECORDER_WATCH);
  flight_end_hook.use(&RECORDER_END_HOOK);
}
