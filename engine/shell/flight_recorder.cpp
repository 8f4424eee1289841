#include "shell/flight_recorder.h"

#include <cstring>

#include "media/random.h"
#include "persist/highscores.h"
#include "persist/replay_folder.h"
#include "shell/flight_watch.h"
#include "shell/replay_keys.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::run;

namespace {

struct Recorder {
  bool recording = false;
  Replay replay;
  std::uint32_t frames = 0;  // frames begun since the start
  vya::Highscores table_at_start;
};

Recorder recorder;

bool table_changed() {
  return std::memcmp(&vya::highscores, &recorder.table_at_start, sizeof vya::highscores) != 0;
}

void begin_recording() {
  const unsigned seed = seed_from_time();
  start_flight_afresh(seed);
  recorder = {};
  recorder.recording = true;
  recorder.replay = new_replay(seed, run.selected_ship, run.profile_name);
  recorder.table_at_start = vya::highscores;
}

bool flown() { return in_flight(run.game_state) || run.game_state == STATE_QUIT_PROMPT; }

void note_input(ReplayKey key, bool press) {
  recorder.replay.inputs.push_back({recorder.frames, key, press});
}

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

void screen_entered(int state) {
  if (state == STATE_SHIP_SELECT) begin_recording();
  // Only a ship selection left unflown comes back to the menu this way.
  if (state == STATE_MAIN_MENU) recorder.recording = false;
}

// The key that restarts is the next recording's Enter in the ship selection, which starts the
// flight as the restart does.
void flight_restarted() {
  begin_recording();
  note_input(ReplayKey::ENTER, true);
}

void key(Key key, bool down) {
  if (!recorder.recording) return;
  if (const auto input = replay_input_of(key, down)) note_input(input->key, down);
}

bool frame_begins() {
  if (recorder.recording) ++recorder.frames;
  return true;
}

// Not a way the flight ends, so the table is not told: only last.vyr is written.
void shut_down() {
  if (!recorder.recording || !flown()) return;
  if (in_flight(run.game_state)) note_input(ReplayKey::ESC, true);
  note_input(ReplayKey::Y, true);
  note_ending();
  end_recording(false);
}

const FlightWatch RECORDER_WATCH{screen_entered, flight_restarted, key, frame_begins, shut_down};
const FlightEndHook RECORDER_END_HOOK{flight_ends};

}  // namespace

void start_recorder() {
  flight_watch.use(&RECORDER_WATCH);
  flight_end_hook.use(&RECORDER_END_HOOK);
}
