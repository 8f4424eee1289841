// sources: engine/media/midi_check.cpp common/safe_file.cpp
// A song file of arbitrary bytes through the sound layer: read, checked, handed to the
// synthesizer's player, which reads it again as it starts, and rendered while it loops. Never a
// crash, a read out of bounds, or a render that does not come back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The layer itself, so that the fuzzer can render the songs' share of the mix without waiting
// for the audio device to ask for it.
#include "media/sound_lib.cpp"

// The song is always the fuzzer's own file; no installed data folder takes part.
std::string asset_path(const char* path) { return path; }

namespace {

constexpr int RENDER_CALLS = 8;  // a little under 0.2 s of song, past the end of short ones
int16_t mix[BUFFER_FRAMES * OUTPUT_CHANNELS];
char song_path[] = "/tmp/vya-fuzz-song-XXXXXX";

bool start() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const int fd = mkstemp(song_path);
  if (fd < 0 || !FSOUND_Init(44100, 32, 0) || synth == nullptr) std::abort();
  close(fd);
  std::atexit([] { unlink(song_path); });
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = start();
  (void)started;
  FILE* file = std::fopen(song_path, "wb");
  if (file == nullptr || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0) std::abort();
  FMUSIC_MODULE* song = FMUSIC_LoadSong(song_path);
  if (song == nullptr) return 0;
  FMUSIC_SetLooping(song, true);
  if (!FMUSIC_PlaySong(song)) std::abort();
  for (int call = 0; call < RENDER_CALLS; ++call) mix_song(nullptr, reinterpret_cast<Uint8*>(mix), sizeof mix);
  FMUSIC_FreeSong(song);
  return 0;
}
