// sources: engine/platform/midi_check.cpp engine/platform/mix_bus.cpp engine/platform/report.cpp engine/platform/audio.cpp engine/platform/sdl.cpp engine/media/sound_lib.cpp common/safe_file.cpp common/messages.cpp
// A song file of arbitrary bytes through the check and the sound layer. Every song the check
// accepts must load whole in the synthesizer's real player: the file as it is, in a player of its
// own driven for some blocks, holds exactly the length the check found; and through the layer
// the song starts (the player of its copy loads whole), renders while it loops and is freed.
// Never a crash, a read out of bounds, a render that does not come back, or a song accepted that
// the player cannot load.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The device back end itself, so that the fuzzer renders the songs' share of the mix on its own thread.
#include "platform/mixer_audio.cpp"
#include "media/sound_lib.h"

// The song is always the fuzzer's own file; no installed data folder takes part.
std::string asset_path(const char* path) { return path; }

namespace {

constexpr int RENDER_CALLS = 8;  // a little under 0.2 s of song, past the end of short ones
constexpr int PLAYER_BLOCKS = 16;
int16_t mixed[BUFFER_FRAMES * OUTPUT_CHANNELS];
char song_path[] = "/tmp/vya-fuzz-song-XXXXXX";

bool start() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const int fd = mkstemp(song_path);
  if (fd < 0 || !FSOUND_Init(44100, 32, 0) || synth == nullptr) std::abort();
  // Only the fuzzer renders: the device's thread is left without the song.
  Mix_HookMusic(nullptr, nullptr);
  close(fd);
  std::atexit([] { unlink(song_path); });
  return true;
}

// The file as it is, in a player of its own on the synthesizer: loaded whole, at the length the
// check found, and still playing after some blocks.
bool loads_whole(const std::string& bytes, uint32_t length_ticks) {
  fluid_player_t* player = new_fluid_player(synth);
  if (player == nullptr) std::abort();
  bool whole = fluid_player_add_mem(player, bytes.data(), bytes.size()) == FLUID_OK &&
               fluid_player_play(player) == FLUID_OK;
  float block[RENDER_BLOCK_FRAMES * OUTPUT_CHANNELS];
  for (int i = 0; whole && i < PLAYER_BLOCKS; ++i) {
    render(block, RENDER_BLOCK_FRAMES);
    whole = static_cast<uint32_t>(fluid_player_get_total_ticks(player)) == length_ticks &&
            fluid_player_get_status(player) == FLUID_PLAYER_PLAYING;
  }
  delete_fluid_player(player);
  fluid_synth_system_reset(synth);
  return whole;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = start();
  (void)started;
  FILE* file = std::fopen(song_path, "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  MidiSong checked;
  const bool accepted = read_midi_song(bytes, checked) == nullptr;
  FMUSIC_MODULE* song = FMUSIC_LoadSong(song_path);
  if ((song != nullptr) != (accepted && size <= SONG_FILE_MAX_BYTES)) std::abort();
  if (song == nullptr) return 0;
  if (!loads_whole(bytes, checked.length_ticks)) std::abort();
  FMUSIC_SetLooping(song, true);
  if (!FMUSIC_PlaySong(song)) std::abort();
  for (int call = 0; call < RENDER_CALLS; ++call) mix(nullptr, reinterpret_cast<Uint8*>(mixed), sizeof mixed);
  FMUSIC_FreeSong(song);
  return 0;
}
