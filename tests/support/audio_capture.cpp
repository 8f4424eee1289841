/*
 * Captures the mixer's output in a temporary file and measures it, and writes the songs and sounds
 * that tests play. An AudioCapture points SDL at its file through environment variables, so it
 * must exist before the sound library starts. let_audio_run reads the same variables and watches
 * that file grow. After the library is closed, samples turns the file into mono values for rms,
 * peak, tone and bursts.
 */
#include "audio_capture.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <fstream>
#include <stdexcept>

#include "e2e.h"
#include "media/audio.h"
#include "media/sound_lib.h"
#include "persist/settings.h"

namespace {
constexpr int BYTES_PER_FRAME = 4;  // 16-bit stereo
// However busy the machine, the mix does not fall this far behind the wall clock; the device also
// takes a moment to start.
constexpr int SLOWEST_MIX_FACTOR = 20;
constexpr int MIX_START_MS = 10000;
}  // namespace

AudioCapture::AudioCapture(Pace pace) {
  // mkstemp creates the file to reserve a unique name. The descriptor is closed at once because
  // SDL is given the path, not the handle.
  char pattern[] = "/tmp/vya-mix-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) throw std::runtime_error("mkstemp failed");
  close(fd);
  path_ = pattern;
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", path_.c_str(), 1);
  // The disk driver waits a buffer's time after each buffer unless told another delay.
  if (pace == FAST) {
    setenv("SDL_DISKAUDIODELAY", "0", 1);
  } else {
    // Clears a delay that an earlier FAST capture in the same process may have left behind.
    unsetenv("SDL_DISKAUDIODELAY");
  }
}

AudioCapture::~AudioCapture() { unlink(path_.c_str()); }

std::vector<float> AudioCapture::samples() const {
  std::ifstream in(path_, std::ios::binary);
  std::vector<float> mono;
  int16_t frame[2];
  // Averages the two channels and scales to -1..1 in one division: 16384 on both sides gives 32768
  // / 65536 = 0.5. An incomplete last frame fails the read and is dropped.
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame))
    mono.push_back((static_cast<float>(frame[0]) + frame[1]) / 65536.0f);
  return mono;
}

namespace {
// Visits the samples from from_s up to but not including to_s, so 0.5 to 1.0 covers indexes 22050
// to 44099. The end is cut to the data, and a range wholly past it visits nothing, which the
// callers turn into 0. from_s must not be negative, as it is cast to an unsigned index.
template <typename F>
void for_range(const std::vector<float>& s, double from_s, double to_s, F f) {
  const size_t from = static_cast<size_t>(from_s * AudioCapture::RATE);
  const size_t to = std::min(s.size(), static_cast<size_t>(to_s * AudioCapture::RATE));
  for (size_t i = from; i < to; ++i) f(s[i]);
}
}  // namespace

double AudioCapture::rms(const std::vector<float>& s, double from_s, double to_s) {
  double sum = 0;
  size_t n = 0;
  for_range(s, from_s, to_s, [&](float v) {
    sum += static_cast<double>(v) * v;
    ++n;
  });
  return n ? std::sqrt(sum / n) : 0.0;
}

double AudioCapture::peak(const std::vector<float>& s, double from_s, double to_s) {
  double p = 0;
  for_range(s, from_s, to_s, [&](float v) { p = std::max(p, static_cast<double>(std::fabs(v))); });
  return p;
}

// Correlates the range with a cosine and a sine of the wanted frequency. Combining both sums makes
// the result independent of the tone's phase, and 2 / n turns it into an amplitude. It is most
// exact when the range holds whole cycles.
double AudioCapture::tone(const std::vector<float>& s, double from_s, double to_s, double freq_hz) {
  double re = 0, im = 0;
  size_t n = 0;
  for_range(s, from_s, to_s, [&](float v) {
    const double phase = 2 * M_PI * freq_hz * static_cast<double>(n++) / RATE;
    re += v * std::cos(phase);
    im += v * std::sin(phase);
  });
  return n ? 2 * std::hypot(re, im) / static_cast<double>(n) : 0.0;
}

std::vector<AudioCapture::Burst> AudioCapture::bursts(const std::vector<float>& s, double threshold) {
  const double end = s.size() / double(RATE);
  std::vector<Burst> found;
  bool in_burst = false;
  // Neighbouring loud windows merge into one burst. With a threshold of 0.1, window levels 0.3,
  // 0.3, 0, 0.2 give bursts at 0 to 0.10 s and 0.15 to 0.20 s. A last partial window is ignored.
  for (double t = 0; t + BURST_WINDOW_S <= end; t += BURST_WINDOW_S) {
    const bool heard = rms(s, t, t + BURST_WINDOW_S) > threshold;
    if (heard && !in_burst) found.push_back({t, t, 0});
    if (heard) found.back().end_s = t + BURST_WINDOW_S;
    in_burst = heard;
  }
  // The level covers the whole burst, so it has to wait until every end is known.
  for (Burst& b : found) b.level = rms(s, b.start_s, b.end_s);
  return found;
}

// The disk driver writes no faster than real time, but on a busy machine slower: the wait is for
// the mix file to have grown by that much sound, so what a test changes next lands that far into
// the mix.
void let_audio_run(int ms) {
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const char* file = std::getenv("SDL_DISKAUDIOFILE");
  if (driver == nullptr || std::string(driver) != "disk" || file == nullptr) {
    sleep_ms(ms);
    return;
  }
  const auto size = [file] {
    struct stat st;
    return stat(file, &st) == 0 ? static_cast<long long>(st.st_size) : 0LL;
  };
  // Counts from the present size, not from zero. 1000 ms asks for 44100 frames, or 176400 more
  // bytes; dividing before multiplying by the frame size keeps the increase to whole frames.
  const long long wanted = size() + static_cast<long long>(ms) * AudioCapture::RATE / 1000 * BYTES_PER_FRAME;
  // For 1000 ms the wait ends after 30000 ms at the latest, and the function then returns as
  // usual.
  wait_until(ms * SLOWEST_MIX_FACTOR + MIX_START_MS, [&] { return size() >= wanted; });
}

StereoMix capture_song_alone(const std::string& path, double seconds) {
  AudioCapture capture(AudioCapture::FAST);
  reset_audio_state();
  if (!FSOUND_Init(AudioCapture::RATE, 32, 0)) return {};
  vya::settings.music_on = 1;
  vya::settings.music_volume = DEFAULT_MUSIC_VOLUME;
  play_music(path.c_str());
  // The extra second leaves room for silence before the first sound, which is cut off below.
  let_audio_run(static_cast<int>(seconds * 1000) + 1000);
  reset_audio_state();
  FSOUND_Close();
  const StereoMix mix = read_raw_mix(capture.path());
  const double start = double(first_sound(mix)) / AudioCapture::RATE;
  return mix.part(start, start + seconds);
}

namespace {
// Low byte first, as WAV needs, whatever the byte order of the machine. The MIDI helper below
// writes the high byte first.
void put16(std::ofstream& o, uint16_t v) { o.put(static_cast<char>(v & 0xFF)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& o, uint32_t v) {
  put16(o, static_cast<uint16_t>(v & 0xFFFF));
  put16(o, static_cast<uint16_t>(v >> 16));
}
void put32be(std::string& s, uint32_t v) {
  for (int sh = 24; sh >= 0; sh -= 8) s += static_cast<char>((v >> sh) & 0xFF);
}
// MIDI's variable-length number: seven bits a byte, highest group first, with the top bit set on
// all but the last byte. 384 becomes 0x83 0x00.
void put_varlen(std::string& s, uint32_t v) {
  std::string bytes(1, static_cast<char>(v & 0x7F));
  while (v >>= 7) bytes.insert(bytes.begin(), static_cast<char>((v & 0x7F) | 0x80));
  s += bytes;
}
}  // namespace

// amplitude must stay within -1..1, or the scaled sample no longer fits 16 bits.
void write_test_wav(const std::string& path, double freq_hz, double seconds, double amplitude) {
  const uint32_t n = static_cast<uint32_t>(seconds * AudioCapture::RATE);
  std::ofstream o(path, std::ios::binary);
  o << "RIFF";
  // The size counts what follows this field: 4 bytes of "WAVE", 24 of format chunk, 8 of data
  // header, then the samples. One second gives 36 + 88200.
  put32(o, 36 + n * 2);
  o << "WAVEfmt ";
  put32(o, 16);
  put16(o, 1);
  put16(o, 1);
  put32(o, AudioCapture::RATE);
  put32(o, AudioCapture::RATE * 2);
  put16(o, 2);
  put16(o, 16);
  o << "data";
  put32(o, n * 2);
  for (uint32_t i = 0; i < n; ++i) {
    const double v = amplitude * std::sin(2 * M_PI * freq_hz * i / AudioCapture::RATE);
    put16(o, static_cast<uint16_t>(static_cast<int16_t>(v * 32767)));
  }
}

void write_test_midi(const std::string& path, double seconds) {
  constexpr int TICKS_PER_BEAT = 96;  // at the default 120 beats a minute
  const uint32_t ticks = static_cast<uint32_t>(seconds * 2 * TICKS_PER_BEAT);
  const int notes[] = {60, 64, 67};
  std::string track;
  // The explicit length keeps the zero bytes, which would otherwise end the literal.
  track += std::string("\x00\xC0\x00", 3);
  for (int n : notes) track += std::string{'\x00', '\x90', static_cast<char>(n), '\x64'};
  // The whole duration is the delay before the first note-off; the other two follow with delay 0,
  // so the chord ends together. Two seconds are 384 ticks.
  put_varlen(track, ticks);
  track += std::string{'\x80', static_cast<char>(notes[0]), '\x40'};
  for (int i = 1; i < 3; ++i) track += std::string{'\x00', '\x80', static_cast<char>(notes[i]), '\x40'};
  track += std::string("\x00\xFF\x2F\x00", 4);
  std::string file = "MThd";
  put32be(file, 6);
  file += std::string("\x00\x00\x00\x01\x00", 5) + static_cast<char>(TICKS_PER_BEAT);
  file += "MTrk";
  put32be(file, static_cast<uint32_t>(track.size()));
  file += track;
  std::ofstream(path, std::ios::binary) << file;
}

const std::vector<std::string> BAD_SONG_KINDS = {
    "missing", "empty",     "truncated", "text",      "random bytes",  "many tracks",
    "oversized", "folder", "fifo",      "no length", "unknown chunk", "sysex continuation"};

void make_bad_song(const std::string& path, const std::string& kind) {
  const auto write = [&](const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
  std::string song;
  if (kind == "truncated" || kind == "many tracks" || kind == "oversized" || kind == "no length" ||
      kind == "unknown chunk" || kind == "sysex continuation") {
    // The valid song is written to path only to be read back as raw material; the branch for the
    // kind then overwrites it.
    write_test_midi(path, 2.0);
    std::ifstream in(path, std::ios::binary);
    song.assign(std::istreambuf_iterator<char>(in), {});
  }
  if (kind == "empty") write("");
  // Cuts the end-of-track event and part of the note-offs, while the chunk still declares its full
  // length.
  if (kind == "truncated") write(song.substr(0, song.size() - 9));
  if (kind == "text") write("This is not a song.\nJust words in a file.\n");
  if (kind == "random bytes") {
    // The fixed seed gives the same bytes on every run.
    std::mt19937 random(12);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    write(bytes);
  }
  // Bytes 10 and 11 of the 14-byte header hold the track count, and 0x03E8 is 1000.
  if (kind == "many tracks") {
    // A thousand copies of the one track, as the header announces.
    std::string many = song.substr(0, 10) + "\x03\xE8" + song.substr(12, 2);
    for (int i = 0; i < 1000; ++i) many += song.substr(14);
    write(many);
  }
  if (kind == "oversized") write(song + std::string(2 << 20, '\0'));
  if (kind == "folder") std::filesystem::create_directory(path);
  if (kind == "fifo") mkfifo(path.c_str(), 0600);
  if (kind == "no length") {
    // Every event on the first tick: a looping player would start it over without end.
    write(song.substr(0, 18) + std::string("\x00\x00\x00\x04\x00\xFF\x2F\x00", 8));
  }
  // The synthesizer's player finds no track after a chunk of another type.
  if (kind == "unknown chunk") write(song.substr(0, 14) + "XTRA" + std::string("\x00\x00\x00\x02", 4) + "ab" + song.substr(14));
  if (kind == "sysex continuation") {
    // The player refuses a system exclusive continuation (0xF7) wherever it stands.
    const uint32_t length = static_cast<uint32_t>(song.size() - 22 + 4);
    // The 22 bytes skipped are the file header and the track's own 8-byte head. The new head's
    // length includes the 4-byte event put in front.
    std::string track = "MTrk";
    put32be(track, length);
    write(song.substr(0, 14) + track + std::string("\x00\xF7\x01\x00", 4) + song.substr(22));
  }
}
