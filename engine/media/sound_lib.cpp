#include "media/sound_lib.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <sys/stat.h>

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "media/asset_path.h"

struct FSOUND_SAMPLE {
  Mix_Chunk* chunk;
};

struct FMUSIC_MODULE {
  Mix_Music* music;
  bool looping;
  int volume;  // 0..256
};

namespace {

constexpr int OUTPUT_CHANNELS = 2;
// About 23 ms at 44.1 kHz: effects start within a frame of the key press.
constexpr int BUFFER_FRAMES = 1024;
constexpr int SFX_VOLUME_MAX = 255;
constexpr int MUSIC_VOLUME_MAX = 256;
constexpr const char* SOUND_FONTS[] = {
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
};

bool audio_open = false;
FMUSIC_MODULE* playing_song = nullptr;
std::vector<FSOUND_SAMPLE*> channel_sample;

bool file_exists(const char* path) {
  struct stat st;
  return stat(path, &st) == 0 && S_ISREG(st.st_mode);
}

// FluidSynth plays nothing and reports nothing without a sound font, so pick one that exists.
void choose_sound_font() {
  for (const char* font : SOUND_FONTS) {
    if (file_exists(font)) {
      Mix_SetSoundFonts(font);
      return;
    }
  }
}

int to_mixer_volume(int volume, int scale_max) {
  if (volume < 0) volume = 0;
  if (volume > scale_max) volume = scale_max;
  return volume * MIX_MAX_VOLUME / scale_max;
}

// A song plays from its start only once, so every handle gets a freshly loaded song. Loading
// one reads the whole sound font, which would stall a frame; a background loader therefore keeps
// one fresh copy of each song that was asked for ready in advance.
struct SongLoader {
  std::mutex mutex;
  std::condition_variable changed;
  std::map<std::string, Mix_Music*> ready;
  std::set<std::string> pending;
  std::deque<std::string> queue;
  std::thread worker;
  bool stopping = false;

  // A program that ends without closing the library must still not leave the loader running.
  ~SongLoader() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
      queue.clear();
      changed.notify_all();
    }
    if (worker.joinable()) worker.join();
  }
};
SongLoader loader;

void load_queued_songs() {
  std::unique_lock<std::mutex> lock(loader.mutex);
  for (;;) {
    loader.changed.wait(lock, [] { return loader.stopping || !loader.queue.empty(); });
    if (loader.queue.empty()) return;
    const std::string path = loader.queue.front();
    loader.queue.pop_front();
    lock.unlock();
    Mix_Music* music = Mix_LoadMUS(asset_path(path.c_str()).c_str());
    lock.lock();
    if (music != nullptr) loader.ready.emplace(path, music);
    loader.pending.erase(path);
    loader.changed.notify_all();
  }
}

void request_song(const std::string& path) {
  std::lock_guard<std::mutex> lock(loader.mutex);
  if (loader.ready.count(path) || loader.pending.count(path)) return;
  loader.pending.insert(path);
  loader.queue.push_back(path);
  if (!loader.worker.joinable()) loader.worker = std::thread(load_queued_songs);
  loader.changed.notify_all();
}

// A fresh copy of the song: the one loaded in advance if there is one, then the next is ordered.
Mix_Music* take_song(const std::string& path) {
  Mix_Music* music = nullptr;
  {
    std::unique_lock<std::mutex> lock(loader.mutex);
    loader.changed.wait(lock, [&] { return loader.pending.count(path) == 0; });
    const auto found = loader.ready.find(path);
    if (found != loader.ready.end()) {
      music = found->second;
      loader.ready.erase(found);
    }
  }
  if (music == nullptr) music = Mix_LoadMUS(asset_path(path.c_str()).c_str());
  if (music != nullptr) request_song(path);
  return music;
}

void stop_song_loader() {
  {
    std::lock_guard<std::mutex> lock(loader.mutex);
    loader.stopping = true;
    loader.queue.clear();
    loader.changed.notify_all();
  }
  if (loader.worker.joinable()) loader.worker.join();
  for (auto& [path, music] : loader.ready) Mix_FreeMusic(music);
  loader.ready.clear();
  loader.pending.clear();
  loader.stopping = false;
}

bool valid_channel(int channel) { return channel >= 0 && channel < static_cast<int>(channel_sample.size()); }

}  // namespace

bool FSOUND_SetOutput(int) { return true; }
bool FSOUND_SetDriver(int) { return true; }
bool FSOUND_SetMixer(int) { return true; }

bool FSOUND_Init(int mixrate, int maxsoftwarechannels, unsigned) {
  if (audio_open) return true;
  // The game handles its stop signals itself; SDL's handlers would turn them into events nobody reads.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(mixrate, AUDIO_S16SYS, OUTPUT_CHANNELS, BUFFER_FRAMES) != 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_MP3 | MIX_INIT_MID);
  choose_sound_font();
  channel_sample.assign(Mix_AllocateChannels(maxsoftwarechannels), nullptr);
  audio_open = true;
  return true;
}

void FSOUND_Close() {
  if (!audio_open) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  playing_song = nullptr;
  stop_song_loader();
  channel_sample.clear();
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audio_open = false;
}

FSOUND_SAMPLE* FSOUND_Sample_Load(int, const char* path, unsigned, int, int) {
  if (!audio_open || path == nullptr) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(asset_path(path).c_str());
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

void FMUSIC_PreloadSongs(const char* const* paths, int count) {
  if (!audio_open) return;
  for (int i = 0; i < count; ++i) request_song(paths[i]);
}

FMUSIC_MODULE* FMUSIC_LoadSong(const char* path) {
  if (!audio_open || path == nullptr) return nullptr;
  Mix_Music* music = take_song(path);
  if (music == nullptr) return nullptr;
  return new FMUSIC_MODULE{music, false, MUSIC_VOLUME_MAX};
}

bool FMUSIC_FreeSong(FMUSIC_MODULE* song) {
  if (song == nullptr) return false;
  if (song == playing_song) {
    Mix_HaltMusic();
    playing_song = nullptr;
  }
  if (audio_open) Mix_FreeMusic(song->music);
  delete song;
  return true;
}

bool FMUSIC_PlaySong(FMUSIC_MODULE* song) {
  if (!audio_open || song == nullptr) return false;
  if (Mix_PlayMusic(song->music, song->looping ? -1 : 1) != 0) return false;
  playing_song = song;
  Mix_VolumeMusic(to_mixer_volume(song->volume, MUSIC_VOLUME_MAX));
  return true;
}

bool FMUSIC_SetLooping(FMUSIC_MODULE* song, bool looping) {
  if (song == nullptr) return false;
  song->looping = looping;
  return true;
}

bool FMUSIC_SetMasterVolume(FMUSIC_MODULE* song, int volume) {
  if (song == nullptr) return false;
  song->volume = volume;
  if (audio_open && song == playing_song) Mix_VolumeMusic(to_mixer_volume(volume, MUSIC_VOLUME_MAX));
  return true;
}

bool FMUSIC_IsPlaying(FMUSIC_MODULE* song) {
  return audio_open && song != nullptr && song == playing_song && Mix_PlayingMusic();
}
