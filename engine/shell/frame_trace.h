#pragma once
// The frame trace: with VYA_TRACE naming a file, the game writes one line to it after each frame,
// what it holds in `key=value` words (its screen, the menu cursors, score, hull, gun energy...),
// for a player's bug report and for the end-to-end tests, which watch the game through it.

#include <cstdio>
#include <string>

// The line of the frame numbered `frame` (1 = the first), from the game's state as it stands,
// without its newline. The one place that reads the state for the trace.
std::string frame_trace_line(long frame);

class FrameTrace {
 public:
  FrameTrace() = default;
  ~FrameTrace();
  FrameTrace(const FrameTrace&) = delete;
  FrameTrace& operator=(const FrameTrace&) = delete;

  // Creates or empties the file VYA_TRACE names; without that variable the game runs untraced.
  void open_from_environment();
  // Creates or empties the file. Only a regular file is written (as every file of the game): a
  // pipe or a device in its place, or a file that cannot be opened, is named on standard error,
  // and the game runs untraced.
  void open(const char* path);
  bool tracing() const { return file_ != nullptr; }
  // After a frame's work: its line, flushed at once, so a reader or a crash finds whole lines.
  // A write that fails is named on standard error and ends the trace.
  void after_frame() {
    if (file_ != nullptr) write_line();
  }

 private:
  void write_line();
  void close();

  std::FILE* file_ = nullptr;
  std::string path_;
  long frame_ = 0;
};

// The game's trace, opened at start-up.
extern FrameTrace frame_trace;
