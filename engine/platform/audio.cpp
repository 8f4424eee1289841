/*
 * Supplies the silent back end and switches between it and the device, so callers can go through
 * audio_backend without asking whether sound is available.
 */
#include "platform/audio.h"

// No device: every call does nothing, and no sample or song is ever made.
const AudioBackend null_audio{
    [] {},
    [](const char*) -> AudioSample* { return nullptr; },
    [](AudioSample*) {},
    [](AudioSample*, bool) { return -1; },
    [](int) { return false; },
    [](int) -> AudioSample* { return nullptr; },
    [](int, int) { return false; },
    [](int, bool) { return false; },
    [](int, bool) { return false; },
    [](int) {},
    [](const char*) -> AudioSong* { return nullptr; },
    [](AudioSong*) {},
    [](AudioSong*) { return false; },
    [](AudioSong*, bool) {},
    [](AudioSong*, int) {},
    [](AudioSong*) { return false; },
};

Backend<AudioBackend> audio_backend{null_audio};

bool open_audio(int mixrate, int effect_channels) {
  // The device is tried only while null_audio is in use, so a capture back end stays in place and
  // a second call does not open the device again.
  if (audio_backend.in_use(null_audio) && open_mixer_audio(mixrate, effect_channels)) audio_backend.use(&mixer_audio);
  return !audio_backend.in_use(null_audio);
}

void close_audio() {
  audio_backend->close();
  if (audio_backend.in_use(mixer_audio)) audio_backend.use(nullptr);
}
