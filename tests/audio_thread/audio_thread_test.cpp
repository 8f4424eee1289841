// The audio thread, watched while the game's songs start, loop, change volume and stop beside
// its effects: it must never open a file or call the allocator, or a song start would make the
// mix wait for the disk and the allocator's locks. This program replaces the allocator's and the
// file-opening entry points with counting ones that pass the call on; SDL names its audio thread
// "SDLAudio…", which is how a call from it is told apart.
//
// Excluded, and only it: the block the OpenMP runtime takes and gives back when the synthesizer
// runs its reverb and chorus (Debian builds FluidSynth with OpenMP; a one-thread team is made
// afresh for each render). Without the effects it makes no call at all.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "audio_capture.h"
#include "media/asset_names.h"
#include "media/audio.h"
#include "media/sound_lib.h"
#include "persist/settings.h"
#include "temp_dir.h"

using vya::settings;

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* block, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void __libc_free(void* block);
}

namespace {

constexpr double HEARD = 0.02;
constexpr int MOST_CALLERS = 8;
constexpr int RUNTIME_BLOCKS = 8;

std::atomic<bool> watching{false};
std::atomic<int> opens{0}, allocator_calls{0};
// The first callers caught, named after the run.
void* callers[MOST_CALLERS];
std::atomic<int> callers_caught{0};
// The blocks the OpenMP runtime holds now; it gives them back through a call that returns
// straight into the synthesizer, so they are known by address.
std::atomic<void*> runtime_blocks[RUNTIME_BLOCKS];
FILE* (*real_fopen64)(const char*, const char*) = reinterpret_cast<FILE* (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "fopen64"));

bool on_audio_thread() {
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  return std::strncmp(name, "SDLAudio", 8) == 0;
}

bool from_openmp_runtime(void* caller) {
  Dl_info info{};
  return dladdr(caller, &info) != 0 && info.dli_fname != nullptr && std::strstr(info.dli_fname, "libgomp") != nullptr;
}

void note(std::atomic<int>& count, void* caller) {
  if (!watching || !on_audio_thread()) return;
  ++count;
  const int slot = callers_caught++;
  if (slot < MOST_CALLERS) callers[slot] = caller;
}

// An allocation; the runtime's blocks are remembered instead of counted, also while nothing is
// watched, so that one taken just before the watch begins is known when it comes back.
void* note_allocation(void* block, void* caller) {
  if (!on_audio_thread()) return block;
  if (!from_openmp_runtime(caller)) {
    note(allocator_calls, caller);
    return block;
  }
  for (std::atomic<void*>& slot : runtime_blocks) {
    void* empty = nullptr;
    if (slot.compare_exchange_strong(empty, block)) break;
  }
  return block;
}

void note_free(void* block, void* caller) {
  if (block == nullptr || !on_audio_thread()) return;
  for (std::atomic<void*>& slot : runtime_blocks) {
    void* held = block;
    if (slot.compare_exchange_strong(held, nullptr)) return;
  }
  note(allocator_calls, caller);
}

std::string caller_names() {
  std::string names;
  for (int i = 0; i < std::min(callers_caught.load(), MOST_CALLERS); ++i) {
    Dl_info info{};
    dladdr(callers[i], &info);
    names += std::string("\n  called from ") + (info.dli_sname ? info.dli_sname : "?") + " in " +
             (info.dli_fname ? info.dli_fname : "?");
  }
  return names;
}

}  // namespace

extern "C" {

void* malloc(size_t size) { return note_allocation(__libc_malloc(size), __builtin_return_address(0)); }
void* calloc(size_t count, size_t size) {
  return note_allocation(__libc_calloc(count, size), __builtin_return_address(0));
}
void* realloc(void* block, size_t size) {
  note_free(block, __builtin_return_address(0));
  return note_allocation(__libc_realloc(block, size), __builtin_return_address(0));
}
void* memalign(size_t alignment, size_t size) {
  return note_allocation(__libc_memalign(alignment, size), __builtin_return_address(0));
}
void* aligned_alloc(size_t alignment, size_t size) {
  return note_allocation(__libc_memalign(alignment, size), __builtin_return_address(0));
}
int posix_memalign(void** block, size_t alignment, size_t size) {
  *block = note_allocation(__libc_memalign(alignment, size), __builtin_return_address(0));
  return *block ? 0 : ENOMEM;
}
void free(void* block) {
  note_free(block, __builtin_return_address(0));
  __libc_free(block);
}

FILE* fopen64(const char* path, const char* mode) {
  note(opens, __builtin_return_address(0));
  return real_fopen64(path, mode);
}
int openat64(int dir, const char* path, int flags, ...) {
  note(opens, __builtin_return_address(0));
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
  va_end(rest);
  return static_cast<int>(syscall(SYS_openat, dir, path, flags, mode));
}
// The other names of the same calls: one entry point each.
FILE* fopen(const char* path, const char* mode) __attribute__((alias("fopen64")));
int openat(int dir, const char* path, int flags, ...) __attribute__((alias("openat64")));
int open64(const char* path, int flags, ...) {
  note(opens, __builtin_return_address(0));
  va_list rest;
  va_start(rest, flags);
  const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
  va_end(rest);
  return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
int open(const char* path, int flags, ...) __attribute__((alias("open64")));

}  // extern "C"

namespace {

// Each of the game's songs in turn, then a half-second chord that loops four times, with the
// music volume stepped and effects played while they sound; the mix is captured, so that it is
// known to hold them.
TEST(AudioThread, NeverOpensAFileOrAllocatesWhileSongsStartLoopAndStop) {
  AudioCapture capture;
  TempDir dir;
  write_test_midi(dir.file("chord.mid"), 0.5);
  reset_audio_state();
  ASSERT_TRUE(FSOUND_Init(44100, 32, 0));
  settings.sfx_on = 1;
  settings.sfx_volume = 9;
  settings.music_on = 1;
  settings.music_volume = 9;
  let_audio_run(200);  // past the audio thread's own start
  watching = true;
  const std::string songs[] = {dist_dir() + "/" + MENU_SONG, dist_dir() + "/" + STAGE_SONG,
                               dist_dir() + "/" + CREDITS_SONG, dir.file("chord.mid")};
  for (const std::string& song : songs) {
    play_music(song.c_str());
    let_audio_run(400);
    settings.music_volume = 3;
    apply_music_volume();
    play_sound((dist_dir() + "/" + LASER_SOUND).c_str());
    let_audio_run(400);
    settings.music_volume = 9;
    apply_music_volume();
  }
  let_audio_run(1500);
  switch_music_off();
  let_audio_run(200);
  watching = false;
  reset_audio_state();
  FSOUND_Close();
  EXPECT_EQ(opens, 0) << caller_names();
  EXPECT_EQ(allocator_calls, 0) << caller_names();
  const std::vector<float> mix = capture.samples();
  EXPECT_GT(AudioCapture::rms(mix, 0.3, mix.size() / double(AudioCapture::RATE)), HEARD);
}

}  // namespace
