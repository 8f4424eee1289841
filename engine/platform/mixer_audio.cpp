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
#include "platform/report.h"
#include "platform/sdl.h"
#include "safe_file.h"

namespace {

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

constexpr int OUTPUT_CHANNELS = 2;
// About 23 ms at 44.1 kHz: effects start within a frame of the key press.
constexpr int BUFFER_FRAMES = 1024;
// The synthesizer's gain at full volume; its default of 0.2 is faint beside the effects.
constexpr float MUSIC_GAIN_MAX = 1.2f;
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
std::vector<MixerSample*> channel_sample;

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
  int16_t first_block[RENDER_BLOCK_FRAMES * OUTPUT_CHANNELS] = {};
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

void render(int16_t* out, int frames) {
  fluid_synth_write_s16(synth, frames, out, 0, OUTPUT_CHANNELS, out, 1, OUTPUT_CHANNELS);
}

// A player for the song, past its first block, which is rendered here into first_block: the
// player reads its file as that block starts, on this thread. Null, with nothing left sounding,
// when it did not load the whole song: such a player is never started again.
fluid_player_t* start_player(const MixerSong& song, int16_t* first_block) {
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

// Renders the song into the mix, which SDL_mixer hands over silent, block by block, so that a
// loop starts again within a block of the song's end.
void SDLCALL mix_song(void*, Uint8* stream, int len) {
  SharedSong::AudioAccess song(shared_song);
  if (!song || song->player == nullptr) return;
  if (song.wanted_gain() != song->gain) {
    song->gain = song.wanted_gain();
    fluid_synth_set_gain(synth, song->gain);
  }
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = len / static_cast<int>(sizeof(int16_t) * OUTPUT_CHANNELS);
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

int to_mixer_volume(int volume, int scale_max) { return std::clamp(volume, 0, scale_max) * MIX_MAX_VOLUME / scale_max; }

bool valid_channel(int channel) { return channel >= 0 && channel < static_cast<int>(channel_sample.size()); }

void close_mixer() {
  if (!audio_open) return;
  Mix_HaltChannel(-1);
  // The audio thread ends here, and with it every use of the synthesizer.
  Mix_CloseAudio();
  {
    SharedSong::MainAccess hold(shared_song);
    stop_song(*hold);
  }
  close_synth();
  channel_sample.clear();
  Mix_Quit();
  stop_sdl(SDL_INIT_AUDIO);
  audio_open = false;
}

AudioSample* load_sample(const char* path) {
  if (!audio_open) return nullptr;
  std::string bytes, problem;
  if (!read_whole_asset(path, SAMPLE_FILE_MAX_BYTES, bytes, problem)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (chunk == nullptr) return nullptr;
  return new MixerSample{{&mixer_audio}, chunk};
}

void free_sample(AudioSample* sample) {
  auto* own = static_cast<MixerSample*>(sample);
  for (size_t ch = 0; ch < channel_sample.size(); ++ch) {
    if (channel_sample[ch] == own) {
      Mix_HaltChannel(static_cast<int>(ch));
      channel_sample[ch] = nullptr;
    }
  }
  if (audio_open) Mix_FreeChunk(own->chunk);
  delete own;
}

int play_sample(AudioSample* sample) {
  if (!audio_open) return -1;
  auto* own = static_cast<MixerSample*>(sample);
  const int channel = Mix_PlayChannel(-1, own->chunk, 0);
  if (valid_channel(channel)) channel_sample[channel] = own;
  return channel;
}

bool stop_channel(int channel) {
  if (!audio_open || !valid_channel(channel)) return false;
  Mix_HaltChannel(channel);
  channel_sample[channel] = nullptr;
  return true;
}

AudioSample* sample_on(int channel) {
  if (!audio_open || !valid_channel(channel) || !Mix_Playing(channel)) return nullptr;
  return channel_sample[channel];
}

void set_effect_volume(int volume) {
  if (audio_open) Mix_MasterVolume(to_mixer_volume(volume, EFFECT_VOLUME_MAX));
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
    close_mixer, load_sample, free_sample, play_sample, stop_channel,    sample_on,    set_effect_volume,
    load_song,   free_song,   play_song,   set_looping, set_song_volume, song_playing,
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
  if (synth) Mix_HookMusic(mix_song, nullptr);
  channel_sample.assign(Mix_AllocateChannels(effect_channels), nullptr);
  audio_open = true;
  return true;
}
