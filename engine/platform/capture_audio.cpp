/*
 * Stands in for a sound device: nothing is heard, and what the game plays goes into one record
 * that captured_audio() hands out. Calls arrive through the table capture_audio. A played sound
 * takes a channel and adds an entry at the same index to each of the effect lists; channel_effect
 * ties the channel to that entry, so later pan and ducking calls change it. The playing song's
 * state is copied into the record by note_playing.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cstdint>


namespace {

struct CapturedSample : AudioSample {
  std::string path;
};

struct CapturedSong : AudioSong {
  std::string path;
  bool looping = false;
  int volume = SONG_VOLUME_MAX;
};

CapturedAudio record;
// A sound plays on its channel until it is stopped or its sample freed: the capture has no time.
std::vector<AudioSample*> channels;
// Where in the record each channel's sound stands; NOT_RECORDED once the record was cleared.
constexpr size_t NOT_RECORDED = SIZE_MAX;
// play_sample sizes this to match channels, so an entry counts only while its channel holds a
// sound.
std::vector<size_t> channel_effect;
const CapturedSong* playing = nullptr;

bool valid_channel(int channel) { return channel >= 0 && channel < static_cast<int>(channels.size()); }

// The record holds copies, so a change to the playing song has to come through here again to show.
// Null records volume 0 and no looping.
void note_playing(const CapturedSong* song) {
  playing = song;
  record.song = song != nullptr ? song->path : "";
  record.song_volume = song != nullptr ? song->volume : 0;
  record.song_loops = song != nullptr && song->looping;
}

void close() {
  channels.clear();
  note_playing(nullptr);
}

AudioSample* load_sample(const char* path) { return new CapturedSample{{&capture_audio}, path}; }

void free_sample(AudioSample* sample) {
  // One sample may be on several channels, and all of them must let go of it before the delete.
  // The cast gives std::replace one type for both values.
  std::replace(channels.begin(), channels.end(), sample, static_cast<AudioSample*>(nullptr));
  delete static_cast<CapturedSample*>(sample);
}

int play_sample(AudioSample* sample, bool) {
  // The lowest empty channel is reused: with 0 and 2 busy and 1 stopped, the sound gets 1. With
  // none empty, a channel is appended.
  auto free_channel = std::find(channels.begin(), channels.end(), nullptr);
  if (free_channel == channels.end()) free_channel = channels.insert(channels.end(), nullptr);
  *free_channel = sample;
  const size_t channel = free_channel - channels.begin();
  channel_effect.resize(channels.size());
  // Read before the push, the size is the new entry's index: with 3 effects recorded, it is 3.
  channel_effect[channel] = record.effects.size();
  record.effects.push_back(static_cast<CapturedSample*>(sample)->path);
  record.effect_pans.push_back(PAN_MIDDLE);
  record.effect_ducks.push_back(0);
  return static_cast<int>(channel);
}

// The record of the sound the channel holds, or null.
template <typename T>
T* recorded(std::vector<T>& values, int channel) {
  if (!valid_channel(channel) || channels[channel] == nullptr || channel_effect[channel] == NOT_RECORDED) return nullptr;
  // Points into the vector, so it must be used before the next play or clear.
  return &values[channel_effect[channel]];
}

bool set_pan(int channel, int pan) {
  if (int* recorded_pan = recorded(record.effect_pans, channel)) *recorded_pan = pan;
  return valid_channel(channel);
}

bool set_paused(int channel, bool) { return valid_channel(channel); }

bool set_ducking(int channel, bool ducks) {
  if (int* recorded_ducks = recorded(record.effect_ducks, channel)) *recorded_ducks = ducks ? 1 : 0;
  return valid_channel(channel);
}

bool stop_channel(int channel) {
  if (!valid_channel(channel)) return false;
  channels[channel] = nullptr;
  return true;
}

AudioSample* sample_on(int channel) { return valid_channel(channel) ? channels[channel] : nullptr; }

void set_effect_volume(int volume) { record.effect_volume = volume; }

AudioSong* load_song(const char* path) { return new CapturedSong{{&capture_audio}, path}; }

void free_song(AudioSong* song) {
  // Done before the delete, since note_playing must not be left with a freed song.
  if (song == playing) note_playing(nullptr);
  delete static_cast<CapturedSong*>(song);
}

bool play_song(AudioSong* song) {
  const auto* own = static_cast<const CapturedSong*>(song);
  note_playing(own);
  record.songs.push_back(own->path);
  return true;
}

void set_looping(AudioSong* song, bool looping) {
  static_cast<CapturedSong*>(song)->looping = looping;
  if (song == playing) note_playing(playing);
}

void set_song_volume(AudioSong* song, int volume) {
  static_cast<CapturedSong*>(song)->volume = volume;
  if (song == playing) note_playing(playing);
}

bool song_playing(AudioSong* song) { return song == playing; }

}  // namespace

const AudioBackend capture_audio{
    close,       load_sample, free_sample,       play_sample, stop_channel, sample_on,       set_pan,
    set_paused,  set_ducking, set_effect_volume, load_song,   free_song,    play_song,       set_looping,
    set_song_volume, song_playing,
};

const CapturedAudio& captured_audio() { return record; }

void clear_captured_audio() {
  // Sounds still on a channel lose their entry: set_pan and set_ducking go on returning true but
  // write nothing, where an old index would miss the emptied lists or hit a later sound.
  std::fill(channel_effect.begin(), channel_effect.end(), NOT_RECORDED);
  record.effects.clear();
  record.effect_pans.clear();
  record.effect_ducks.clear();
  record.songs.clear();
}
