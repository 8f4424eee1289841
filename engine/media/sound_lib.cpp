#include "media/sound_lib.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <fluidsynth.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "media/asset_path.h"
#include "media/midi_check.h"
#include "safe_file.h"

struct FSOUND_SAMPLE {
  Mix_Chunk* chunk;
};

// A song is its checked MIDI file; playing it gives the synthesizer a fresh player for it.
struct FMUSIC_MODULE {
  std::string midi;
  bool looping;
  int volume;  // 0..256
};

namespace {

constexpr int OUTPUT_CHANNELS = 2;
// About 23 ms at 44.1 kHz: effects start within a frame of the key press.
constexpr int BUFFER_FRAMES = 1024;
constexpr int SFX_VOLUME_MAX = 255;
constexpr int MUSIC_VOLUME_MAX = 256;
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
constexpr const char* MESSAGE_PREFIX = "engine";

bool audio_open = false;
std::vector<FSOUND_SAMPLE*> channel_sample;

// One synthesizer with the General MIDI sound font for the whole run; null without a font.
fluid_settings_t* synth_settings = nullptr;
fluid_synth_t* synth = nullptr;
// The player of the song playing and that song. The audio thread renders through them, so they
// change only under song_lock.
std::mutex song_lock;
fluid_player_t* player = nullptr;
FMUSIC_MODULE* playing_song = nullptr;

// The whole file, when it is a regular file of at most max_bytes: a larger one is refused, not cut.
bool read_whole_asset(const char* path, size_t max_bytes, std::string& bytes) {
  return read_regular_file(asset_path(path), max_bytes + 1, bytes) && bytes.size() <= max_bytes;
}

void report_song_problem(const char* path, const char* problem) {
  std::fprintf(stderr, "%s: song %s not played: %s\n", MESSAGE_PREFIX, path, problem);
}

bool file_exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

void ignore_synth_message(int, const char*, void*) {}

// The synthesizer reports problems on its own in many lines; ours are one line each.
void silence_synth_log() {
  for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) fluid_set_log_function(level, ignore_synth_message, nullptr);
}

void close_synth() {
  if (synth) delete_fluid_synth(synth);
  if (synth_settings) delete_fluid_settings(synth_settings);
  synth = nullptr;
  synth_settings = nullptr;
}

void open_synth(int rate) {
  const char* font = nullptr;
  for (const char* candidate : SOUND_FONTS) {
    if (font == nullptr && file_exists(candidate)) font = candidate;
  }
  if (font == nullptr) {
    std::fprintf(stderr, "%s: no General MIDI sound font found: songs are silent\n", MESSAGE_PREFIX);
    return;
  }
  silence_synth_log();
  synth_settings = new_fluid_settings();
  fluid_settings_setnum(synth_settings, "synth.sample-rate", rate);
  // Players are driven by the rendered samples, never by a timer thread of their own.
  fluid_settings_setstr(synth_settings, "player.timing-source", "sample");
  // Only the instruments the songs use are read from the sound font, when a song selects them.
  fluid_settings_setint(synth_settings, "synth.dynamic-sample-loading", 1);
  synth = new_fluid_synth(synth_settings);
  if (synth == nullptr || fluid_synth_sfload(synth, font, 1) == FLUID_FAILED) {
    std::fprintf(stderr, "%s: sound font %s unreadable: songs are silent\n", MESSAGE_PREFIX, font);
    close_synth();
  }
}

float song_gain(int volume) { return MUSIC_GAIN_MAX * std::clamp(volume, 0, MUSIC_VOLUME_MAX) / MUSIC_VOLUME_MAX; }

// A fresh player for the song, from its first tick; null when the synthesizer refuses it.
fluid_player_t* new_song_player(const FMUSIC_MODULE* song) {
  fluid_player_t* fresh = new_fluid_player(synth);
  if (fresh == nullptr) return nullptr;
  if (fluid_player_add_mem(fresh, song->midi.data(), song->midi.size()) == FLUID_OK &&
      fluid_player_play(fresh) == FLUID_OK) {
    return fresh;
  }
  delete_fluid_player(fresh);
  return nullptr;
}

// Call with song_lock held. Ends the song at once, release tails and all.
void stop_player() {
  if (player == nullptr) return;
  delete_fluid_player(player);
  fluid_synth_system_reset(synth);
  player = nullptr;
  playing_song = nullptr;
}

// The player itself reports the end only once the last notes have rung out for a while; a loop
// starts again at the song's last tick.
bool past_its_end(fluid_player_t* song_player) {
  return fluid_player_get_status(song_player) == FLUID_PLAYER_DONE ||
         fluid_player_get_current_tick(song_player) >= fluid_player_get_total_ticks(song_player);
}

// Renders the song into the mix, which SDL_mixer hands over silent. A looping song that ends is
// started again from its first tick; at most once per call, so a song that ends as soon as it
// starts can never keep the audio thread busy.
void SDLCALL mix_song(void*, Uint8* stream, int len) {
  std::lock_guard<std::mutex> hold(song_lock);
  if (player == nullptr) return;
  auto* out = reinterpret_cast<int16_t*>(stream);
  const int frames = len / static_cast<int>(sizeof(int16_t) * OUTPUT_CHANNELS);
  bool restarted = false;
  for (int done = 0; done < frames; done += RENDER_BLOCK_FRAMES) {
    int16_t* block = out + done * OUTPUT_CHANNELS;
    fluid_synth_write_s16(synth, std::min(RENDER_BLOCK_FRAMES, frames - done), block, 0, OUTPUT_CHANNELS, block, 1,
                          OUTPUT_CHANNELS);
    if (playing_song->looping && !restarted && past_its_end(player)) {
      delete_fluid_player(player);
      player = new_song_player(playing_song);
      restarted = true;
      if (player == nullptr) {
        playing_song = nullptr;
        return;
      }
    }
  }
}

int to_mixer_volume(int volume, int scale_max) { return std::clamp(volume, 0, scale_max) * MIX_MAX_VOLUME / scale_max; }

bool valid_channel(int channel) { return channel >= 0 && channel < static_cast<int>(channel_sample.size()); }

}  // namespace

bool FSOUND_SetOutput(int) { return true; }
bool FSOUND_SetDriver(int) { return true; }
bool FSOUND_SetMixer(int) { return true; }

bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned) {
  if (audio_open) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  // The sound font is read before the device starts, so the mix begins when the library is ready.
  open_synth(mixrate);
  // Always 16-bit stereo at mixrate, which the synthesizer writes directly; SDL converts for the
  // device.
  if (Mix_OpenAudioDevice(mixrate, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER_FRAMES, nullptr, 0) != 0) {
    close_synth();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_MP3);
  if (synth) Mix_HookMusic(mix_song, nullptr);
  channel_sample.assign(Mix_AllocateChannels(maxsoftwarechannels), nullptr);
  audio_open = true;
  return true;
}

void FSOUND_Close() {
  if (!audio_open) return;
  Mix_HaltChannel(-1);
  // The audio thread ends here, and with it every use of the synthesizer.
  Mix_CloseAudio();
  stop_player();
  close_synth();
  channel_sample.clear();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_open = false;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* path, unsigned, int, int) {
  if (!audio_open || path == nullptr) return nullptr;
  std::string bytes;
  if (!read_whole_asset(path, SAMPLE_FILE_MAX_BYTES, bytes)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
  if (chunk == nullptr) return nullptr;
  return new FSOUND_SAMPLE{chunk};
}

void FSOUND_Sample_Free(FSOUND_SAMPLE* sample) {
  if (sample == nullptr) return;
  for (size_t ch = 0; ch < channel_sample.size(); ++ch) {
    if (channel_sample[ch] == sample) {
      Mix_HaltChannel(static_cast<int>(ch));
      channel_sample[ch] = nullptr;
    }
  }
  if (audio_open) Mix_FreeChunk(sample->chunk);
  delete sample;
}

int FSOUND_PlaySound(int, FSOUND_SAMPLE* sample) {
  if (!audio_open || sample == nullptr) return -1;
  const int channel = Mix_PlayChannel(-1, sample->chunk, 0);
  if (valid_channel(channel)) channel_sample[channel] = sample;
  return channel;
}

bool FSOUND_StopSound(int channel) {
  if (!audio_open || !valid_channel(channel)) return false;
  Mix_HaltChannel(channel);
  channel_sample[channel] = nullptr;
  return true;
}

FSOUND_SAMPLE* FSOUND_GetCurrentSample(int channel) {
  if (!audio_open || !valid_channel(channel) || !Mix_Playing(channel)) return nullptr;
  return channel_sample[channel];
}

void FSOUND_SetSFXMasterVolume(int volume) {
  if (audio_open) Mix_MasterVolume(to_mixer_volume(volume, SFX_VOLUME_MAX));
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* path) {
  if (!audio_open || synth == nullptr || path == nullptr) return nullptr;
  std::string midi;
  if (!read_whole_asset(path, SONG_FILE_MAX_BYTES, midi)) {
    report_song_problem(path, "not a readable file of at most 1 MiB");
    return nullptr;
  }
  if (const char* problem = midi_song_problem(midi)) {
    report_song_problem(path, problem);
    return nullptr;
  }
  return new FMUSIC_MODULE{std::move(midi), false, MUSIC_VOLUME_MAX};
}

bool FMUSIC_FreeSong(FMUSIC_MODULE* song) {
  if (song == nullptr) return false;
  if (audio_open && song == playing_song) {
    std::lock_guard<std::mutex> hold(song_lock);
    stop_player();
  }
  delete song;
  return true;
}

bool FMUSIC_PlaySong(FMUSIC_MODULE* song) {
  if (!audio_open || synth == nullptr || song == nullptr) return false;
  std::lock_guard<std::mutex> hold(song_lock);
  stop_player();
  player = new_song_player(song);
  if (player == nullptr) return false;
  playing_song = song;
  fluid_synth_set_gain(synth, song_gain(song->volume));
  return true;
}

bool FMUSIC_SetLooping(FMUSIC_MODULE* song, bool looping) {
  if (song == nullptr) return false;
  std::lock_guard<std::mutex> hold(song_lock);
  song->looping = looping;
  return true;
}

bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume) {
  if (song == nullptr) return false;
  song->volume = volume;
  if (audio_open && song == playing_song) fluid_synth_set_gain(synth, song_gain(volume));
  return true;
}

bool FMUSIC_IsPlaying(FMUSIC_MODULE* song) {
  if (!audio_open || song == nullptr || song != playing_song) return false;
  return fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
}
