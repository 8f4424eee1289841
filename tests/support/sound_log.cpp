#include "sound_log.h"

#include "media/audio.h"

namespace {

std::vector<std::string> played;

void record(const char* path) { played.emplace_back(path ? path : "(null)"); }

}  // namespace

SoundLog::SoundLog() {
  played.clear();
  effect_played = record;
}

SoundLog::~SoundLog() { effect_played = nullptr; }

const std::vector<std::string>& SoundLog::paths() const { return played; }

void SoundLog::clear() { played.clear(); }
