#pragma once
// The real mix, captured: selects SDL's disk audio driver, which writes everything the mixer
// outputs to a file, so tests can tell sound from silence and compare levels.

#include <string>
#include <vector>

#include "mix_analysis.h"

class AudioCapture {
 public:
  // In real time, as a player hears it, or as fast as the mix can be made (for long stretches of
  // music; what the game changes meanwhile then lands at no foreseeable moment of the mix).
  enum Pace { REAL_TIME, FAST };
  // Sets the driver variables; create it before the sound library is started.
  explicit AudioCapture(Pace pace = REAL_TIME);
  ~AudioCapture();

  // The mix so far as mono samples in -1..1 (call after FSOUND_Close, which flushes it).
  std::vector<float> samples() const;
  const std::string& path() const { return path_; }
  // Root mean square of samples[from, to) in seconds of the 44.1 kHz mix.
  static double rms(const std::vector<float>& s, double from_s, double to_s);
  static double peak(const std::vector<float>& s, double from_s, double to_s);
  // Amplitude of one frequency in samples[from, to): picks a tone out of a mix of several sounds.
  static double tone(const std::vector<float>& s, double from_s, double to_s, double freq_hz);

  // The stretches of the mix louder than threshold, in windows of BURST_WINDOW_S. On a busy
  // machine the captured mix falls behind the wall clock, so tests look at what the mix holds in
  // what order rather than at moments measured outside it.
  struct Burst {
    double start_s, end_s, level;
  };
  static constexpr double BURST_WINDOW_S = 0.05;
  static std::vector<Burst> bursts(const std::vector<float>& s, double threshold);
  static constexpr int RATE = 44100;

 private:
  std::string path_;
};

// Lets the mixer run for the given time of sound: with the disk driver until its file holds that
// much more (it writes no faster than real time), otherwise for that wall time.
void let_audio_run(int ms);

// A song alone at the default music volume, as the sound library plays it: `seconds` of it from its
// first sound, captured as fast as the mix can be made.
StereoMix capture_song_alone(const std::string& path, double seconds);

// Writes a mono 16-bit 44.1 kHz WAV holding a sine tone.
void write_test_wav(const std::string& path, double freq_hz, double seconds, double amplitude);
// Writes a General MIDI file holding one long held chord on a piano (C4 E4 G4).
void write_test_midi(const std::string& path, double seconds);

// Every kind of unplayable file that may sit where a song is expected.
extern const std::vector<std::string> BAD_SONG_KINDS;
// Puts that kind of bad song at path (nothing at all for "missing").
void make_bad_song(const std::string& path, const std::string& kind);
