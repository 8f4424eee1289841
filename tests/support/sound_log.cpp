/*
 * Swaps the capture back end in on construction, emptying the shared capture, and puts the
 * replaced one back on destruction.
 */
#include "sound_log.h"

SoundLog::SoundLog() : replaced_(audio_backend.use(&capture_audio)) { clear_captured_audio(); }

SoundLog::~SoundLog() { audio_backend.use(replaced_); }

const std::vector<std::string>& SoundLog::paths() const { return captured_audio().effects; }

const CapturedAudio& SoundLog::audio() const { return captured_audio(); }

void SoundLog::clear() { clear_captured_audio(); }
