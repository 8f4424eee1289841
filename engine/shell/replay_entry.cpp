#include "shell/replay_entry.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "install_layout.h"
#include "media/sound_lib.h"
#include "messages.h"
#include "persist/replay_file.h"
#include "persist/settings.h"
#include "platform/frame_clock.h"
#include "platform/input_wait.h"
#include "shell/entry.h"
#include "shell/flight_playback.h"
#include "shell/frame_loop.h"
#include "shell/keys.h"
#include "shell/presentation.h"
#include "shell/replay_verdict.h"
#include "shell/tick.h"

namespace {

constexpr const char* UNPACED_OPTION = "--unpaced";
constexpr const char* HEADLESS_OPTION = "--headless";
constexpr const char* VERIFY_OPTION = "--verify";

// How the frames are run: at the game's pace in the window, back to back in it, back to back with
// nothing drawn, or so and sealed, for a verdict.
enum class Pace { PACED, UNPACED, HEADLESS, VERIFY };

bool window_closed = false;

// Esc ends the playback; no other key or control does anything.
void on_playback_key(const KeyEvent& event) {
  if (event.down && event.key == Key::ESC) end_playback();
}

void on_window_closed() {
  window_closed = true;
  end_playback();
}

// Frames back to back, each still drawn and shown as classic motion shows it (one picture each,
// not waiting for the display), until the flight ends or the window goes.
void run_unpaced() {
  set_motion(Motion::CLASSIC);
  while (!playback_end().ended) {
    take_pending_input();
    if (window_closed) return;
    display_frame();
  }
}

void run_paced() { run_event_loop(); }

void play_in_window(const Replay& replay, Pace pace) {
  open_engine(replay.profile.c_str());
  set_key_handler(on_playback_key);
  set_close_handler(on_window_closed);
  start_playback(replay, leave_event_loop);
  if (pace == Pace::UNPACED) {
    run_unpaced();
  } else {
    run_paced();
  }
  FSOUND_Close();
}

// As fast as the game's rules run: no window, no GL, no sound device; for a verdict, nothing read
// but the file and nothing written.
void play_headless(const Replay& replay, Pace pace) {
  if (pace == Pace::VERIFY) {
    open_sealed_engine(replay.profile.c_str());
  } else {
    open_headless_engine(replay.profile.c_str());
  }
  start_playback(replay, nullptr);
  while (!playback_end().ended) run_headless_frame();
}

Pace pace_of_option(const char* option) {
  if (std::strcmp(option, UNPACED_OPTION) == 0) return Pace::UNPACED;
  if (std::strcmp(option, HEADLESS_OPTION) == 0) return Pace::HEADLESS;
  if (std::strcmp(option, VERIFY_OPTION) == 0) return Pace::VERIFY;
  return Pace::PACED;
}

// Standard output carries the verdict and nothing else: whatever else a library the program uses
// writes there goes to standard error. The descriptor the verdict is written to; -1 when there is
// no standard output.
int keep_standard_output_for_the_verdict() {
  std::fflush(stdout);
  const int verdict = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  dup2(STDERR_FILENO, STDOUT_FILENO);
  return verdict;
}

int verdict_output = -1;

void print_verdict(const std::string& verdict) {
  const std::string line = verdict + '\n';
  for (std::size_t written = 0; written < line.size();) {
    const ssize_t now = write(verdict_output, line.data() + written, line.size() - written);
    if (now <= 0) return;
    written += static_cast<std::size_t>(now);
  }
}

// Installed, the game runs in the player's folder, where their settings are; the playback reads
// them from there too (a player's sound volume, full screen). Portable, the working folder is it.
void enter_player_folder() {
  if (installed_data_folder().empty()) return;
  const std::string folder = player_folder();
  if (folder.empty()) return;
  // One that cannot be entered leaves the working folder as it is.
  [[maybe_unused]] const int entered = chdir(folder.c_str());
}

int usage() {
  std::fprintf(stderr, "%s: usage: %s [%s | %s | %s] FILE\n", program_name(), program_name(), UNPACED_OPTION,
               HEADLESS_OPTION, VERIFY_OPTION);
  return REPLAY_EXIT_UNREADABLE;
}

}  // namespace

// Nothing is ever written: the playback follows the flights in the recorder's place, no way out of
// it runs the game's shutdown (which saves the settings and the highscore table), and a stop
// signal or a lost display simply end the process.
int run_replay(int argc, char** argv) {
  verdict_output = keep_standard_output_for_the_verdict();
  keep_settings_messages_unsaid();
  const Pace pace = argc == 3 ? pace_of_option(argv[1]) : Pace::PACED;
  if (argc != 2 + (pace != Pace::PACED ? 1 : 0) || (pace == Pace::PACED && argv[1][0] == '-')) return usage();
  const std::string path = argv[argc - 1];
  Replay replay;
  const ReplayRead read = read_replay(path, replay);
  if (read.outcome != ReplayRead::READ) {
    std::fprintf(stderr, "%s: %s\n", program_name(), replay_read_message(path, read).c_str());
    if (pace == Pace::VERIFY) print_verdict(unplayable_verdict(read));
    return REPLAY_EXIT_UNREADABLE;
  }
  if (pace != Pace::VERIFY) enter_player_folder();
  if (pace == Pace::HEADLESS || pace == Pace::VERIFY) {
    play_headless(replay, pace);
  } else {
    play_in_window(replay, pace);
  }
  const PlaybackEnd& end = playback_end();
  if (end.status != PLAYBACK_SAME_ENDING)
    std::fprintf(stderr, "%s: %s: %s\n", program_name(), printable(path).c_str(), end.difference.c_str());
  if (pace == Pace::VERIFY) print_verdict(playback_verdict(replay, end));
  return end.status;
}
