#include "platform/audio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/asset_path.h"
#include "platform/midi_check.h"
#include "platform/mix_bus.h"
#include "platform/report.h"
#include "platform/sdl.h"
#include "safe_file.h"

namespace {

// Decoded into the device's format, 16-bit stereo frames.
struct MixerSample : AudioSample {
  Mix_Chunk* chunk;
};

// A song is its checked MIDI file; playing it gives the synthesizer a fresh player for it.
struct MixerSong : AudioSong {
  std::string path;
  MidiSong midi;
  bool looping;
  int volume;  // 0..256
};

constexpr int OUTPUT_CHANNELS = BUS_CHANNELS;
// About 23 ms at 44.1 kHz: effects start within a frame of the key press.
constexpr int BUFFER_FRAMES = 1024;
// The synthesizer's gain at full volume; its default of 0.2 is faint beside the effects.
constexpr float MUSIC_GAIN_MAX = 1.2f;
// An effect at full volume: a little under its own level, so that a few effects and the song
// together stay under full scale.
constexpr float EFFECT_GAIN_MAX = 0.8f;
// The synthesizer's own block: a song's end is noticed, and a loop started again, within it.
constexpr int RENDER_BLOCK_FRAMES = 64;
// Far above any effect or song of the game; a stray huge file or a device is never read whole.
constexpr size_t SAMPLE_FILE_MAX_BYTES = 16 << 20;
constexpr size_t SONG_FILE_MAX_BYTES = 1 << 20;
constexpr const char* SOUND_FONTS[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};
// What every channel plays before a song selects anything, melodic and drums.
constexpr MidiPreset DEFAULT_PRESETS[] = {{0, 0}, {MIDI_DRUM_BANK, 0}};

bool audio_open = false;

// An effect channel. The main thread starts a sound on a free one, places it and may ask it to
// stop; the audio thread plays it and says when it is done. Nothing is locked:
// - a sound's frames and length are written by the main thread only while the channel is free,
//   before `started` counts the new sound; the audio thread reads them only after it has seen
//   that count, and no more once it has counted the sound `finished`;
// - pan, pause and ducking may change while it plays, each in an atomic;
// - the channel is free again once `finished` has caught up with `started`.
struct EffectChannel {
  const int16_t* frames = nullptr;
  uint32_t length = 0;
  std::atomic<int> pan{PAN_MIDDLE};
  std::atomic<bool> paused{false};
  std::atomic<bool> ducks_music{false};
  std::atomic<uint32_t> started{0}, stop_asked{0}, finished{0};
  // The audio thread's own: the sound it is playing and how far it has got.
  uint32_t playing = 0;
  uint32_t position = 0;
  // The main thread's own: the sample the channel plays or last played.
  MixerSample* sample = nullptr;
};

std::unique_ptr<EffectChannel[]> channels;
int channel_count = 0;
std::atomic<float> effect_gain{EFFECT_GAIN_MAX};
// Samples freed while a channel may still be reading them: released once no channel does.
std::vector<MixerSample*> retired_samples;
MixBus mix_bus;

// One synthesizer with the General MIDI sound font for the whole run; null without a font.
fluid_settings_t* synth_settings = nullptr;
fluid_synth_t* synth = nullptr;
int font_id = FLUID_FAILED;

// What the audio thread renders the song from. The rule for sharing it, kept by SharedSong, is the
// one rule for what the audio thread may touch (platform/audio.h):
// - the synthesizer, its player and these fields are used by one thread at a time, the one that
//   holds the lock;
// - the audio thread only ever tries the lock, and lets go of it after the block it is rendering
//   once the main thread asks for it: it never waits for the main thread. A buffer it cannot
//   finish goes out without the song, which happens only while the main thread starts or stops
//   a song or loads its instruments, the only work it holds the lock for;
// - the main thread alone changes song and player, so it may read those two without the lock;
// - the volume, which changes while a song plays on, crosses in an atomic.
// Under the lock the audio thread only renders: it never opens a file or allocates. The song's
// player reads its file in the song's first block, which the main thread renders (first_block),
// and the instruments were loaded with the song.
struct SongState {
  fluid_player_t* player = nullptr;
  const MixerSong* song = nullptr;
  bool looping = false;
  uint32_t length_ticks = 0;
  float gain = 0;  // the synthesizer's now
  bool first_block_pending = false;
  float first_block[RENDER_BLOCK_FRAMES * OUTPUT_CHANNELS] = {};
};

class SharedSong {
 public:
  // The main thread's hold: waits at most for the block the audio thread is rendering.
  class MainAccess {
   public:
    explicit MainAccess(SharedSong& shared) : shared_(shared) {
      shared_.main_waiting_ = true;
      shared_.lock_.lock();
      shared_.main_waiting_ = false;
    }
    ~MainAccess() { shared_.lock_.unlock(); }
    MainAccess(const MainAccess&) = delete;
    MainAccess& operator=(const MainAccess&) = delete;
    SongState& operator*() { return shared_.state_; }
    SongState* operator->() { return &shared_.state_; }

   private:
    SharedSong& shared_;
  };

  // The audio thread's hold, when the lock was free and the main thread is not asking for it.
  class AudioAccess {
   public:
    explicit AudioAccess(SharedSong& shared)
        : shared_(shared), held_(!shared.main_waiting_ && shared.lock_.try_lock()) {}
    ~AudioAccess() {
      if (held_) shared_.lock_.unlock();
    }
    AudioAccess(const AudioAccess&) = delete;
    AudioAccess& operator=(const AudioAccess&) = delete;
    explicit operator bool() const { return held_; }
    // Render no further block once this is true.
    bool main_waiting() const { return shared_.main_waiting_; }
    float wanted_gain() const { return shared_.wanted_gain_; }
    SongState& operator*() { return shared_.state_; }
    SongState* operator->() { return &shared_.state_; }

   private:
    SharedSong& shared_;
    const bool held_;
  };

  // Main thread only.
  const MixerSong* playing_song() const { return state_.song; }
  fluid_player_t* player() const { return state_.player; }
  void want_gain(float gain) { wanted_gain_ = gain; }

 private:
  std::mutex lock_;
  std::atomic<bool> main_waiting_{false};
  std::atomic<float> wanted_gain_{0};
  SongState state_;
};

SharedSong shared_song;

// The whole file, when it is a regular file of at most max_bytes (a larger one is refused, not
// cut); otherwise false and why not.
bool read_whole_asset(const char* path, size_t max_bytes, std::string& bytes, std::string& problem) {
  const std::string file = asset_path(path);
  const FileRead read = read_whole_file(file, max_bytes, bytes);
  if (read.outcome == FileRead::WHOLE) return true;
  problem = read.left_unread() ? unread_reason(read, max_bytes) : unreadable_reason(file);
  return false;
}

void report_song_problem(const std::string& path, const std::string& problem) {
  report_once("song", path, "not played", problem);
}

void report_device_problem() {
  const char* driver = SDL_GetCurrentAudioDriver();
  report_once("sound device", driver ? std::string(driver) + " default output" : "default output", "not opened",
              SDL_GetError());
}

bool file_exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

void ignore_synth_message(int, const char*, void*) {}

// The synthesizer reports problems on its own in many lines; ours are one line each.
void silence_synth_log() {
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level)
    fluid_set_log_function(level, ignore_synth_message, nullptr);
}

// Loads the instrument the synthesizer plays for a program change to preset from the sound font
// now, and keeps it loaded for the run: the preset itself or, when the font lacks it, the one the
// synthesizer falls back to. Call with the synthesizer to yourself.
void pin_instrument(MidiPreset preset) {
  const MidiPreset choices[] = {
      preset,
      preset.bank == MIDI_DRUM_BANK ? MidiPreset{MIDI_DRUM_BANK, 0} : MidiPreset{0, preset.program},
      DEFAULT_PRESETS[0],
  };
  for (const MidiPreset& choice : choices) {
    if (fluid_synth_pin_preset(synth, font_id, choice.bank, choice.program) == FLUID_OK) return;
  }
}

void close_synth() {
  if (synth) delete_fluid_synth(synth);
  if (synth_settings) delete_fluid_settings(synth_settings);
  synth = nullptr;
  synth_settings = nullptr;
  font_id = FLUID_FAILED;
}

void open_synth(int rate) {
  const char* font = nullptr;
  for (const char* candidate : SOUND_FONTS) {
    if (font == nullptr && file_exists(candidate)) font = candidate;
  }
  if (font == nullptr) {
    report_once("sound font", std::string(SOUND_FONTS[0]) + " or " + SOUND_FONTS[1], "not found", "songs are silent");
    return;
  }
  silence_synth_log();
  synth_settings = new_fluid_settings();
  fluid_settings_setnum(synth_settings, "synth.sample-rate", rate);
  // Players are driven by the rendered samples, never by a timer thread of their own.
  fluid_settings_setstr(synth_settings, "player.timing-source", "sample");
  // Only the instruments the songs use are read from the sound font, when a song is loaded.
  fluid_settings_setint(synth_settings, "synth.dynamic-sample-loading", 1);
  // No chorus: the synthesizer's chorus spreads its copies over the two channels in opposite
  // phase, and the sound font sends its strings and reeds to it heavily, so a song folded to
  // mono (one speaker, a phone) lost whole stretches. The songs' width comes from where their
  // instruments are placed.
  fluid_settings_setint(synth_settings, "synth.chorus.active", 0);
  synth = new_fluid_synth(synth_settings);
  font_id = synth ? fluid_synth_sfload(synth, font, 1) : FLUID_FAILED;
  if (font_id == FLUID_FAILED) {
    report_once("sound font", font, "not loaded", "unreadable; songs are silent");
    close_synth();
    return;
  }
  for (const MidiPreset& preset : DEFAULT_PRESETS) pin_instrument(preset);
}

float song_gain(int volume) { return MUSIC_GAIN_MAX * std::clamp(volume, 0, SONG_VOLUME_MAX) / SONG_VOLUME_MAX; }

void render(float* out, int frames) {
  fluid_synth_write_float(synth, frames, out, 0, OUTPUT_CHANNELS, out, 1, OUTPUT_CHANNELS);
}

// A player for the song, past its first block, which is rendered here into first_block: the
// player reads its file as that block starts, on this thread. Null, with nothing left sounding,
// when it did not load the whole song: such a player is never started again.
fluid_player_t* start_player(const MixerSong& song, float* first_block) {
  fluid_player_t* fresh = new_fluid_player(synth);
  if (fresh == nullptr) return nullptr;
  const std::string& file = song.midi.player_file;
  if (fluid_player_add_mem(fresh, file.data(), file.size()) == FLUID_OK && fluid_player_play(fresh) == FLUID_OK) {
    render(first_block, RENDER_BLOCK_FRAMES);
    if (fluid_player_get_status(fresh) == FLUID_PLAYER_PLAYING &&
        static_cast<uint32_t>(fluid_player_get_total_ticks(fresh)) == PLAYER_FILE_END_TICK) {
      return fresh;
    }
  }
  delete_fluid_player(fresh);
  fluid_synth_system_reset(synth);
  return nullptr;
}

// Ends the song at once, release tails and all.
void stop_song(SongState& state) {
  if (state.player == nullptr) return;
  delete_fluid_player(state.player);
  fluid_synth_system_reset(synth);
  state.player = nullptr;
  state.song = nullptr;
  state.first_block_pending = false;
}

// At the song's last tick a looping song goes back to its first, where the player sends its
// first tick's events again; any other song stops, its last notes ringing out.
void go_on_at_the_end(SongState& state) {
  if (fluid_player_get_status(state.player) != FLUID_PLAYER_PLAYING ||
      static_cast<uint32_t>(fluid_player_get_current_tick(state.player)) < state.length_ticks) {
    return;
  }
  if (state.looping) {
    fluid_player_seek(state.player, 0);
  } else {
    fluid_player_stop(state.player);
  }
}

// Renders the song into out (silent on entry), block by block, so that a loop starts again
// within a block of the song's end.
void mix_song(float* out, int frames) {
  SharedSong::AudioAccess song(shared_song);
  if (!song || song->player == nullptr) return;
  if (song.wanted_gain() != song->gain) {
    song->gain = song.wanted_gain();
    fluid_synth_set_gain(synth, song->gain);
  }
  int done = 0;
  if (song->first_block_pending && frames >= RENDER_BLOCK_FRAMES) {
    std::copy(std::begin(song->first_block), std::end(song->first_block), out);
    song->first_block_pending = false;
    done = RENDER_BLOCK_FRAMES;
  }
  for (; done < frames && !song.main_waiting(); done += RENDER_BLOCK_FRAMES) {
    render(out + done * OUTPUT_CHANNELS, std::min(RENDER_BLOCK_FRAMES, frames - done));
    go_on_at_the_end(*song);
  }
}

// Adds the channel's sound to out (frames × OUTPUT_CHANNELS) as far as it goes; true when a
// sound that ducks the music was heard.
bool mix_channel(EffectChannel& channel, float gain, float* out, int frames) {
  const uint32_t sound = channel.started.load(std::memory_order_acquire);
  if (sound == channel.finished.load(std::memory_order_relaxed)) return false;
  if (sound != channel.playing) {
    channel.playing = sound;
    channel.position = 0;
  }
  if (channel.stop_asked.load(std::memory_order_acquire) == sound) {
    channel.finished.store(sound, std::memory_order_release);
    return false;
  }
  if (channel.paused.load(std::memory_order_relaxed)) return false;
  const PanGains pan = pan_gains(channel.pan.load(std::memory_order_relaxed));
  const float left = pan.left * gain / 32768.0f, right = pan.right * gain / 32768.0f;
  const int count = static_cast<int>(std::min<uint32_t>(frames, channel.length - channel.position));
  const int16_t* from = channel.frames + size_t(channel.position) * OUTPUT_CHANNELS;
  for (int i = 0; i < count; ++i) {
    out[i * OUTPUT_CHANNELS] += from[i * OUTPUT_CHANNELS] * left;
    out[i * OUTPUT_CHANNELS + 1] += from[i * OUTPUT_CHANNELS + 1] * right;
  }
  channel.position += count;
  if (channel.position >= channel.length) channel.finished.store(sound, std::memory_order_release);
  return channel.ducks_music.load(std::memory_order_relaxed);
}

// The audio thread's whole work: SDL_mixer hands over the device's block silent, and it is
// filled here with the song and the effects, in parts the mix bus takes.
void SDLCALL mix(void*, Uint8* stream, int len) {
  static float song[BUS_BLOCK_FRAMES * OUTPUT_CHANNELS];
  static float effects[BUS_BLOCK_FRAMES * OUTPUT_CHANNELS];
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = len / static_cast<int>(sizeof(int16_t) * OUTPUT_CHANNELS);
  const float gain = effect_gain.load(std::memory_order_relaxed);
  for (int done = 0; done < frames; done += BUS_BLOCK_FRAMES) {
    const int part = std::min(BUS_BLOCK_FRAMES, frames - done);
    std::fill(std::begin(song), std::end(song), 0.0f);
    std::fill(std::begin(effects), std::end(effects), 0.0f);
    if (synth) mix_song(song, part);
    bool voice = false;
    for (int c = 0; c < channel_count; ++c) voice |= mix_channel(channels[c], gain, effects, part);
    mix_bus.finish(song, effects, voice, part, out + done * OUTPUT_CHANNELS);
  }
}

bool valid_channel(int channel) { return audio_open && channel >= 0 && channel < channel_count; }

// The main thread's view of a channel.
bool busy(const EffectChannel& channel) {
  return channel.finished.load(std::memory_order_acquire) != channel.started.load(std::memory_order_relaxed);
}
bool sounding(const EffectChannel& channel) {
  return busy(channel) && channel.stop_asked.load(std::memory_order_relaxed) != channel.started.load(std::memory_order_relaxed);
}

void ask_to_stop(EffectChannel& channel) {
  if (sounding(channel)) channel.stop_asked.store(channel.started.load(std::memory_order_relaxed), std::memory_order_release);
}

bool in_use(const MixerSample* sample) {
  for (int c = 0; c < channel_count; ++c) {
    if (channels[c].sample == sample && busy(channels[c])) return true;
  }
  return false;
}

void release(MixerSample* sample) {
  Mix_FreeChunk(sample->chunk);
  delete sample;
}

// Releases every freed sample that no channel reads any more (all of them once the audio thread
// has ended).
void release_retired_samples(bool all) {
  const auto released = [all](MixerSample* sample) {
    if (!all && in_use(sample)) return false;
    release(sample);
    return true;
  };
  retired_samples.erase(std::remove_if(retired_samples.begin(), retired_samples.end(), released),
                        retired_samples.end());
}

void close_mixer() {
  if (!audio_open) return;
  // The audio thread ends here, and with it every use of the synthesizer and the channels.
  Mix_CloseAudio();
  {
    SharedSong::MainAccess hold(shared_song);
    stop_song(*hold);
  }
  close_synth();
  release_retired_samples(true);
  channels.reset();
  channel_count = 0;
  mix_bus = MixBus();
  Mix_Quit();
  stop_sdl(SDL_INIT_AUDIO);
  audio_open = false;
}

AudioSample* load_sample(const char* path) {
  if (!audio_open) return nullptr;
  release_retired_samples(false);
  std::string bytes, problem;
  if (!read_whole_asset(path, SAMPLE_FILE_MAX_BYTES, bytes, problem)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (chunk == nullptr) return nullptr;
  return new MixerSample{{&mixer_audio}, chunk};
}

void free_sample(AudioSample* sample) {
  auto* own = static_cast<MixerSample*>(sample);
  if (!audio_open) {
    release(own);
    return;
  }
  for (int c = 0; c < channel_count; ++c) {
    if (channels[c].sample == own) ask_to_stop(channels[c]);
  }
  retired_samples.push_back(own);
  release_retired_samples(false);
}

int play_sample(AudioSample* sample, bool paused) {
  if (!audio_open) return -1;
  auto* own = static_cast<MixerSample*>(sample);
  for (int c = 0; c < channel_count; ++c) {
    EffectChannel& channel = channels[c];
    if (busy(channel)) continue;
    channel.frames = reinterpret_cast<const int16_t*>(own->chunk->abuf);
    channel.length = own->chunk->alen / (sizeof(int16_t) * OUTPUT_CHANNELS);
    channel.sample = own;
    channel.pan.store(PAN_MIDDLE, std::memory_order_relaxed);
    channel.paused.store(paused, std::memory_order_relaxed);
    channel.ducks_music.store(false, std::memory_order_relaxed);
    channel.started.store(channel.started.load(std::memory_order_relaxed) + 1, std::memory_order_release);
    return c;
  }
  return -1;
}

bool stop_channel(int channel) {
  if (!valid_channel(channel)) return false;
  ask_to_stop(channels[channel]);
  return true;
}

AudioSample* sample_on(int channel) {
  if (!valid_channel(channel) || !sounding(channels[channel])) return nullptr;
  return channels[channel].sample;
}

bool set_pan(int channel, int pan) {
  if (!valid_channel(channel)) return false;
  channels[channel].pan.store(std::clamp(pan, PAN_LEFT, PAN_RIGHT), std::memory_order_relaxed);
  return true;
}

bool set_paused(int channel, bool paused) {
  if (!valid_channel(channel)) return false;
  channels[channel].paused.store(paused, std::memory_order_relaxed);
  return true;
}

bool set_ducking(int channel, bool ducks) {
  if (!valid_channel(channel)) return false;
  channels[channel].ducks_music.store(ducks, std::memory_order_relaxed);
  return true;
}

void set_effect_volume(int volume) {
  effect_gain.store(EFFECT_GAIN_MAX * std::clamp(volume, 0, EFFECT_VOLUME_MAX) / EFFECT_VOLUME_MAX,
                    std::memory_order_relaxed);
}

AudioSong* load_song(const char* path) {
  if (!audio_open || synth == nullptr) return nullptr;
  std::string bytes, problem;
  auto song = std::make_unique<MixerSong>(MixerSong{{&mixer_audio}, path, {}, false, SONG_VOLUME_MAX});
  if (!read_whole_asset(path, SONG_FILE_MAX_BYTES, bytes, problem)) {
    report_song_problem(path, problem);
    return nullptr;
  }
  if (const char* walk_problem = read_midi_song(bytes, song->midi)) {
    report_song_problem(path, walk_problem);
    return nullptr;
  }
  // The synthesizer is the audio thread's while another song plays.
  SharedSong::MainAccess hold(shared_song);
  for (const MidiPreset& preset : song->midi.presets) pin_instrument(preset);
  return song.release();
}

void free_song(AudioSong* song) {
  auto* own = static_cast<MixerSong*>(song);
  if (audio_open && own == shared_song.playing_song()) {
    SharedSong::MainAccess hold(shared_song);
    stop_song(*hold);
  }
  delete own;
}

bool play_song(AudioSong* song) {
  if (!audio_open || synth == nullptr) return false;
  const auto* own = static_cast<const MixerSong*>(song);
  SharedSong::MainAccess hold(shared_song);
  stop_song(*hold);
  const float gain = song_gain(own->volume);
  fluid_synth_set_gain(synth, gain);
  hold->gain = gain;
  shared_song.want_gain(gain);
  hold->player = start_player(*own, hold->first_block);
  if (hold->player == nullptr) {
    report_song_problem(own->path, "the synthesizer could not load it");
    return false;
  }
  hold->song = own;
  hold->looping = own->looping;
  hold->length_ticks = own->midi.length_ticks;
  hold->first_block_pending = true;
  return true;
}

void set_looping(AudioSong* song, bool looping) {
  auto* own = static_cast<MixerSong*>(song);
  own->looping = looping;
  if (audio_open && own == shared_song.playing_song()) {
    SharedSong::MainAccess hold(shared_song);
    hold->looping = looping;
  }
}

void set_song_volume(AudioSong* song, int volume) {
  auto* own = static_cast<MixerSong*>(song);
  own->volume = volume;
  if (audio_open && own == shared_song.playing_song()) shared_song.want_gain(song_gain(volume));
}

bool song_playing(AudioSong* song) {
  if (!audio_open || song != shared_song.playing_song()) return false;
  return fluid_player_get_status(shared_song.player()) == FLUID_PLAYER_PLAYING;
}

}  // namespace

const AudioBackend mixer_audio{
    close_mixer, load_sample, free_sample, play_sample, stop_channel, sample_on,       set_pan,
    set_paused,  set_ducking, set_effect_volume,       load_song,    free_song,       play_song,
    set_looping, set_song_volume, song_playing,
};

bool open_mixer_audio(int mixrate, int effect_channels) {
  if (audio_open) return true;
  if (!start_sdl(SDL_INIT_AUDIO)) {
    report_device_problem();
    return false;
  }
  // The sound font is read before the device starts, so the mix begins when the library is ready.
  open_synth(mixrate);
  // Always 16-bit stereo at mixrate, which the synthesizer writes directly; SDL converts for the
  // device.
  if (Mix_OpenAudioDevice(mixrate, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER_FRAMES, nullptr, 0) != 0) {
    report_device_problem();
    close_synth();
    stop_sdl(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  // SDL_mixer decodes the effects and runs the device; the mix is this layer's own.
  Mix_AllocateChannels(0);
  channel_count = std::max(effect_channels, 1);
  channels = std::make_unique<EffectChannel[]>(channel_count);
  Mix_HookMusic(mix, nullptr);
  audio_open = true;
  return true;
}
