#include "shell/flight_playback.h"

#include <cstdint>
#include <utility>

#include "media/asset_names.h"
#include "media/audio.h"
#include "shell/flight_watch.h"
#include "shell/replay_keys.h"
#include "state/run.h"
#include "state/ship.h"
#include "state/world.h"

using vya::run;

namespace {

struct Playback {
  Replay replay;
  std::uint32_t frames = 0;    // frames run since the start
  std::size_t next_input = 0;  // the first input not yet taken
  PlaybackEnd end;
  void (*on_end)() = nullptr;
};

Playback playback;

void finish(int status, std::string difference) {
  if (playback.end.ended) return;
  playback.end = {true, status, std::move(difference)};
  if (playback.on_end != nullptr) playback.on_end();
}

void add_difference(std::string& text, const char* what, long long now, long long recorded) {
  if (now == recorded) return;
  if (!text.empty()) text += ", ";
  text += std::string(what) + " " + std::to_string(now) + " (recorded " + std::to_string(recorded) + ")";
}

// The flight's end, told by the state's hook before the return to the menu resets the score.
void flight_ends() {
  const Replay& replay = playback.replay;
  std::string difference;
  add_difference(difference, "score", vya::flight.score, replay.score);
  add_difference(difference, "hull", vya::ship.hull, replay.hull);
  add_difference(difference, "frames", playback.frames, replay.frames);
  if (difference.empty()) {
    finish(PLAYBACK_SAME_ENDING, "");
  } else {
    finish(PLAYBACK_DIFFERENT_ENDING, "the flight ended with " + difference);
  }
}

// The inputs recorded after as many frames as have run, each through its key callback; taking one
// may end the flight.
void take_due_inputs() {
  const std::vector<ReplayInput>& inputs = playback.replay.inputs;
  while (!playback.end.ended && playback.next_input < inputs.size() &&
         inputs[playback.next_input].frame <= playback.frames) {
    take_replay_input(inputs[playback.next_input++]);
  }
}

// A frame runs only while the recorded flight goes on: not once its keys ended it (the quit, the
// restart), nor past its last recorded frame.
bool frame_begins() {
  take_due_inputs();
  if (!playback.end.ended && playback.frames >= playback.replay.frames) {
    finish(PLAYBACK_DIFFERENT_ENDING, "the flight had not ended by frame " + std::to_string(playback.replay.frames) +
                                          " (score " + std::to_string(vya::flight.score) + ", hull " +
                                          std::to_string(vya::ship.hull) + ")");
  }
  if (playback.end.ended) return false;
  ++playback.frames;
  return true;
}

// The playback takes no notice of screens, the player's keys, restarts or the shut-down: it only
// runs the frames.
const FlightWatch PLAYBACK_WATCH{
    [](int) {}, [] {}, [](Key, bool) {}, frame_begins, [] {},
};
const FlightEndHook PLAYBACK_END_HOOK{[] {
  if (!playback.end.ended) flight_ends();
}};

}  // namespace

void start_playback(const Replay& replay, void (*on_end)()) {
  flight_watch.use(&PLAYBACK_WATCH);
  flight_end_hook.use(&PLAYBACK_END_HOOK);
  run.selected_ship = replay.ship;
  start_flight_afresh(replay.seed);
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
