#pragma once
// The effects the game plays, by path, in the order played, for as long as the log lives.
#include <string>
#include <vector>

class SoundLog {
 public:
  SoundLog();
  ~SoundLog();
  SoundLog(const SoundLog&) = delete;
  SoundLog& operator=(const SoundLog&) = delete;
  const std::vector<std::string>& paths() const;
  void clear();
};
