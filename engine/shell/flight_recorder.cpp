#include "shell/flight_recorder.h"

#include <cstring>

#include "flight/stage_loop.h"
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
  vya::Highscores table_at_start;
};

Recorder recorder;

bool table_changed() {
  return std::memcmp(&vya::highscores, &recorder.table_at_start, sizeof vya::highscores) != 0;
}

void note_move(const Move& move) { recorder.replay.moves.push_back({recorder.frames, move}); }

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

void note_ending() {
  recorder.replay.score = vya::flight.score;
  recorder.replay.hull = vya::ship.hull;
  recorder.replay.frames = recorder.frames;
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
  if (recorder.recording && recorder.frames > 0 && recorder.frames % REPLAY_CHECK_INTERVAL == 0)
    recorder.replay.checks.push_back({recorder.frames, flight_checksum()});
  return true;
}

void move(const Move& move) {
  if (recorder.recording) note_move(move);
}

bool tick_begins() {
  if (recorder.recording) ++recorder.frames;
  return true;
}

// The recording closes as a quit through the prompt would, so its playback ends where the flight
// stopped. That is no way a live ship's flight ends, so the table is not told: only last.vyr is
// written. A lost ship's flight the shutdown ends next as its game-over banner would, and the
// state's hook saves it then, kept when its score entered the table.
void shut_down() {
  if (!recorder.recording || !flown()) return;
  if (in_flight(run.game_state)) note_move({Action::BACK, true});
  note_move({Action::YES, true});
  if (game_over_countdown_running()) return;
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
