#pragma once
// What the game asks of the sound library, recorded by the capture back end put in use for as long
// as the log lives: no device, and no file is read.
#include <string>
#include <vector>

#include "platform/audio.h"

class SoundLog {
 public:
  SoundLog();
  ~SoundLog();
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  // The effects played, by path, in order.
  const std::vector<std::string>& paths() const;
  // The songs started, by path, in order, and the one playing now.
  const CapturedAudio& audio() const;
  void clear();

 private:
  const AudioBackend* replaced_;
};
