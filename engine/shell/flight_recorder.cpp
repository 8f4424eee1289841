#include "shell/flight_recorder.h"

#include <cstring>

#include "media/asset_names.h"
#include "media/audio.h"
#include "media/random.h"
#include "media/starfield.h"
#include "persist/highscores.h"
#include "persist/replay_folder.h"
#include "platform/frame_clock.h"
#include "shell/replay_keys.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::run;

namespace {

enum class Mode { IDLE, RECORDING, PLAYING };

struct Recorder {
  Mode mode = Mode::IDLE;
  Replay replay;
  std::uint32_t frames = 0;  // frames begun since the start
  vya::Highscores table_at_start;
  std::size_t next_input = 0;  // playback: the first input not yet taken
  PlaybackEnd end;
};

Recorder recorder;

bool table_changed() {
  return std::memcmp(&vya::highscores, &recorder.table_at_start, sizeof vya::highscores) != 0;
}

// Nothing of an earlier flight, and the stars laid out from the seed (they are random only as they
// are laid out); then the generator starts from the seed itself.
void start_flight_afresh(unsigned seed) {
  start_new_flight();
  seed_game_rand(seed);
  lay_out_stars();
  seed_game_rand(seed);
}

void begin_recording() {
  const unsigned seed = seed_from_time();
  start_flight_afresh(seed);
  recorder = {};
  recorder.mode = Mode::RECORDING;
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
  recorder.mode = Mode::IDLE;
}

void finish_playback(int status, std::string difference) {
  recorder.end = {true, status, std::move(difference)};
  recorder.mode = Mode::IDLE;
  leave_event_loop();
}

void add_difference(std::string& text, const char* what, long long now, long long recorded) {
  if (now == recorded) return;
  if (!text.empty()) text += ", ";
  text += std::string(what) + " " + std::to_string(now) + " (recorded " + std::to_string(recorded) + ")";
}

void compare_ending() {
  const Replay& replay = recorder.replay;
  std::string difference;
  add_difference(difference, "score", vya::flight.score, replay.score);
  add_difference(difference, "hull", vya::ship.hull, replay.hull);
  add_difference(difference, "frames", recorder.frames, replay.frames);
  if (difference.empty()) {
    finish_playback(PLAYBACK_SAME_ENDING, "");
  } else {
    finish_playback(PLAYBACK_DIFFERENT_ENDING, "the flight ended with " + difference);
  }
}

// The inputs recorded after as many frames as have run, each through its key callback; taking one
// may end the flight.
void take_due_inputs() {
  const std::vector<ReplayInput>& inputs = recorder.replay.inputs;
  while (recorder.mode == Mode::PLAYING && recorder.next_input < inputs.size() &&
         inputs[recorder.next_input].frame <= recorder.frames) {
    take_replay_input(inputs[recorder.next_input++]);
  }
}

void play_frame() {
  take_due_inputs();
  if (recorder.mode != Mode::PLAYING) return;
  if (recorder.frames >= recorder.replay.frames) {
    finish_playback(PLAYBACK_DIFFERENT_ENDING, "the flight had not ended by frame " +
                                                   std::to_string(recorder.replay.frames) + " (score " +
                                                   std::to_string(vya::flight.score) + ", hull " +
                                                   std::to_string(vya::ship.hull) + ")");
    return;
  }
  ++recorder.frames;
}

// The flight's end, told by the state's hook before the return to the menu resets the score.
void flight_ends() {
  if (recorder.mode == Mode::RECORDING) {
    note_ending();
    end_recording(table_changed());
  } else if (recorder.mode == Mode::PLAYING) {
    compare_ending();
  }
}
const FlightEndHook RECORDER_HOOK{flight_ends};

}  // namespace

void recorder_screen_entered(int state) {
  if (recorder.mode == Mode::PLAYING) return;
  if (state == STATE_SHIP_SELECT) begin_recording();
  // Only a ship selection left unflown comes back to the menu this way.
  if (state == STATE_MAIN_MENU) recorder.mode = Mode::IDLE;
}

// The key that restarts is the next recording's Enter in the ship selection, which starts the
// flight as the restart does.
void recorder_flight_restarted() {
  if (recorder.mode == Mode::PLAYING) return;
  begin_recording();
  note_input(ReplayKey::ENTER, true);
}

void recorder_key(Key key, bool down) {
  if (recorder.mode != Mode::RECORDING) return;
  if (const auto input = replay_input_of(key, down)) note_input(input->key, down);
}

void recorder_frame_begins() {
  if (recorder.mode == Mode::RECORDING) ++recorder.frames;
  if (recorder.mode == Mode::PLAYING) play_frame();
}

// Not a way the flight ends, so the table is not told: only last.vyr is written.
void recorder_shut_down() {
  if (recorder.mode != Mode::RECORDING || !flown()) return;
  if (in_flight(run.game_state)) note_input(ReplayKey::ESC, true);
  note_input(ReplayKey::Y, true);
  note_ending();
  end_recording(false);
}

void start_playback(const Replay& replay) {
  run.selected_ship = replay.ship;
  start_flight_afresh(replay.seed);
  recorder = {};
  recorder.mode = Mode::PLAYING;
  recorder.replay = replay;
  run.game_state = STATE_SHIP_SELECT;
  run.screen_loaded = 0;
  // The ship selection runs with the menu's song, as it does after the menu.
  start_screen_music(MENU_SONG);
}

void end_playback() {
  if (!recorder.end.ended) finish_playback(PLAYBACK_SAME_ENDING, "");
}

const PlaybackEnd& playback_end() { return recorder.end; }

void start_recorder() { flight_end_hook.use(&RECORDER_HOOK); }
