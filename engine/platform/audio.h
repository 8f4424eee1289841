#pragma once
// The sound library's back ends, each a table of functions: the device (effects on SDL_mixer,
// songs on one FluidSynth synthesizer, one mix), the null back end (no device: every call does
// nothing) and the capture back end (no device: it records what the game asked for, so tests can
// check it). media/sound_lib.h maps the game's FSOUND_*/FMUSIC_* calls onto the back end in use.
//
// Every call comes from the game's thread. The device mixes on a thread of its own, which touches
// only what it renders from, by the one rule written with SharedSong in mixer_audio.cpp; the null
// and capture back ends have no thread of their own.

#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/mix_bus.h"

struct AudioBackend;

// A loaded effect or song. Each back end makes its own, and the calls on one go to the back end
// that made it, whichever is in use by then.
struct AudioSample {
  const AudioBackend* backend;
};
struct AudioSong {
  const AudioBackend* backend;
};

constexpr int EFFECT_VOLUME_MAX = 255;
constexpr int SONG_VOLUME_MAX = 256;

// A channel is what play_sample returned.
struct AudioBackend {
  void (*close)();
  // Null when the file cannot be played (the device reads it whole here; the capture never reads).
  AudioSample* (*load_sample)(const char* path);
  // Stops every channel still playing the sample, then releases it.
  void (*free_sample)(AudioSample* sample);
  // Plays the sample once on a free channel, in the middle, or holds it there paused at its
  // start; returns that channel, or -1.
  int (*play_sample)(AudioSample* sample, bool paused);
  // False for a channel that is not one (each of the calls on a channel).
  bool (*stop_channel)(int channel);
  // The sample the channel is playing now, or null.
  AudioSample* (*channel_sample)(int channel);
  // PAN_LEFT (0) .. PAN_MIDDLE (128) .. PAN_RIGHT (255), platform/mix_bus.h.
  bool (*set_pan)(int channel, int pan);
  bool (*set_paused)(int channel, bool paused);
  // While the channel sounds the song gives way, a few dB quieter: a voice to be heard.
  bool (*set_ducking)(int channel, bool ducks);
  void (*set_effect_volume)(int volume);
  // Null when the song cannot be played (the device says why on standard error, once per file).
  AudioSong* (*load_song)(const char* path);
  // Stops the song at once if it plays, then releases it.
  void (*free_song)(AudioSong* song);
  // From its beginning, in place of any song playing; false when it cannot start.
  bool (*play_song)(AudioSong* song);
  void (*set_looping)(AudioSong* song, bool looping);
  void (*set_song_volume)(AudioSong* song, int volume);
  bool (*song_playing)(AudioSong* song);
};

extern const AudioBackend mixer_audio;
extern const AudioBackend null_audio;
extern const AudioBackend capture_audio;

// The back end in use: null_audio until open_audio opens the device, and again once close_audio
// has closed it. A test puts in capture_audio, which needs no opening and stays in use until the
// test takes it out.
extern Backend<AudioBackend> audio_backend;

// Opens the device when no other back end is in use; true when one other than null_audio is in
// use afterwards. Without a device one line on standard error says why.
bool open_audio(int mixrate, int effect_channels);
// Closes the back end in use; the device gives way to null_audio.
void close_audio();

// The device: false (and one line on standard error) when it cannot be opened.
bool open_mixer_audio(int mixrate, int effect_channels);

// What the capture back end was asked for.
struct CapturedAudio {
  // Every effect played and every song started, by path, in order, since the record was cleared.
  std::vector<std::string> effects;
  // Each of those effects' pan as it was last set, and whether it ducks the music (1) or not (0).
  std::vector<int> effect_pans;
  std::vector<int> effect_ducks;
  std::vector<std::string> songs;
  // The last effect volume set; -1 for none yet.
  int effect_volume = -1;
  // The song playing now ("" for none), with its volume and whether it loops.
  std::string song;
  int song_volume = 0;
  bool song_loops = false;
};
const CapturedAudio& captured_audio();
// Forgets the effects and songs started so far; what plays now stays.
void clear_captured_audio();
