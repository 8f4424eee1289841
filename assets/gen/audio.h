#pragma once
// Mono sample buffers at 44.1 kHz, the small synthesis kit for the effects, and the
// WAV and MP3 writers.

#include "output.h"

#include <string>
#include <vector>

constexpr int SAMPLE_RATE = 44100;
using Signal = std::vector<float>;

inline int samples(double seconds) { return int(seconds * SAMPLE_RATE + 0.5); }

// Peak limits, in full-scale units: -3 dBFS, so that a few effects at once and the song sum
// under full scale; lower before MP3 encoding, which can overshoot the source a little.
constexpr double WAV_PEAK = 0.70;
constexpr double MP3_PEAK = 0.63;

struct Biquad {
  double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0, z1 = 0, z2 = 0;
  float step(float x) {
    double y = b0 * x + z1;
    z1 = b1 * x - a1 * y + z2;
    z2 = b2 * x - a2 * y;
    return float(y);
  }
};
Biquad lowpass(double hz, double q = 0.707);
Biquad highpass(double hz, double q = 0.707);
Biquad bandpass(double hz, double q);
void filter(Signal& s, Biquad f);

// Adds `src` into `dst` from sample `at` on, growing `dst` as needed.
void mix_in(Signal& dst, const Signal& src, int at, double gain = 1.0);
// Short fades at both ends so the sound starts and stops without a click.
void fade_ends(Signal& s, double in_seconds, double out_seconds);
void normalise(Signal& s, double peak);
double peak_of(const Signal& s);
// A small room: a few feedback combs and all-passes, mixed in by `wet`.
void reverb(Signal& s, double wet, double room, double tail_seconds);

// Writes sfx/ or mus/ files and records each in the review listing.
void write_wav(GenContext& ctx, const std::string& file, Signal s);
void write_mp3(GenContext& ctx, const std::string& file, Signal s);
