// Synthesised effects: each gun its own voice, the menu's two sounds, the hits, the
// explosion and the intro swell.
#include "audio.h"
#include "rng.h"
#include "sounds.h"
#include "media/asset_names.h"

#include <algorithm>
#include <cmath>

namespace {

// Every part of an effect rises over a few milliseconds and dies away to nothing at its end, so
// that no part starts or stops with a step, which the ear hears as a click across the spectrum.
constexpr double PART_RISE_S = 0.003;
constexpr double PART_FALL_MAX_S = 0.08;

Signal part(Signal s) {
  fade_ends(s, PART_RISE_S, std::min(PART_FALL_MAX_S, double(s.size()) / 4 / SAMPLE_RATE));
  return s;
}

// A tone whose frequency glides exponentially from f0 to f1, with a decaying level.
Signal chirp(double seconds, double f0, double f1, double decay, int harmonics, uint64_t seed = 0) {
  Signal s(samples(seconds));
  double phase = 0;
  Rng rng(seed);
  double detune = seed ? rng.range(0.995, 1.005) : 1.0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / SAMPLE_RATE, u = t / seconds;
    double f = f0 * std::pow(f1 / f0, u) * detune;
    phase += 2 * M_PI * f / SAMPLE_RATE;
    double v = 0;
    for (int h = 1; h <= harmonics; ++h) v += std::sin(phase * h) / h;
    s[i] = float(v * std::exp(-t * decay));
  }
  return part(s);
}

// Decaying white noise, drawn on from rng: bursts drawn one after another from one generator
// differ (generators seeded with neighbouring numbers give the same noise a sample apart).
Signal noise(double seconds, double decay, Rng& rng) {
  Signal s(samples(seconds));
  for (size_t i = 0; i < s.size(); ++i) s[i] = float(rng.range(-1, 1) * std::exp(-double(i) / SAMPLE_RATE * decay));
  return part(s);
}

Signal noise(double seconds, double decay, uint64_t seed) {
  Rng rng(seed);
  return noise(seconds, decay, rng);
}

// A struck metal part: a few inharmonic partials ringing down.
Signal clang(double seconds, double base, const double* ratios, int n, double decay) {
  Signal s(samples(seconds));
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / SAMPLE_RATE, v = 0;
    for (int k = 0; k < n; ++k) v += std::sin(2 * M_PI * base * ratios[k] * t) * std::exp(-t * decay * (1 + k * 0.6)) / (k + 1);
    s[i] = float(v);
  }
  return part(s);
}

void soft_clip(Signal& s, double drive) {
  for (float& x : s) x = float(std::tanh(x * drive) / std::tanh(drive));
}

Signal laser() {  // bright falling zap; also the menu cursor tick
  Signal s = chirp(0.16, 2400, 420, 22, 3);
  fade_ends(s, 0.002, 0.03);
  return s;
}

Signal confirm() {  // two rising bell notes
  Signal s;
  const double notes[2] = {880, 1318.5};
  for (int k = 0; k < 2; ++k) {
    Signal n(samples(0.16));
    for (size_t i = 0; i < n.size(); ++i) {
      double t = double(i) / SAMPLE_RATE;
      double mod = std::sin(2 * M_PI * notes[k] * 2 * t) * 1.4 * std::exp(-t * 30);
      n[i] = float(std::sin(2 * M_PI * notes[k] * t + mod) * std::exp(-t * 18));
    }
    mix_in(s, part(n), samples(0.07 * k));
  }
  fade_ends(s, 0.002, 0.04);
  return s;
}

Signal ion() {  // a wobbling electric pulse, lower and buzzier than the laser
  Signal s(samples(0.26));
  double phase = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / SAMPLE_RATE, u = t / 0.26;
    double f = 950 * std::pow(0.28, u) * (1 + 0.12 * std::sin(2 * M_PI * 38 * t));
    phase += 2 * M_PI * f / SAMPLE_RATE;
    double square = std::tanh(std::sin(phase) * 4);
    s[i] = float((square * 0.6 + std::sin(phase * 0.5) * 0.5) * std::exp(-t * 11));
  }
  s = part(s);
  Signal fizz = noise(0.2, 16, 6);
  filter(fizz, bandpass(2600, 2.0));
  mix_in(s, fizz, 0, 0.6);
  filter(s, lowpass(5000));
  fade_ends(s, 0.005, 0.05);
  return s;
}

Signal neutron() {  // a heavy thump with a rushing tail
  Signal s = chirp(0.36, 260, 45, 9, 2);
  Signal rush = noise(0.34, 9, 7);
  Biquad sweep = lowpass(1800, 1.2);
  filter(rush, sweep);
  fade_ends(rush, 0.02, 0);  // the rush swells in behind the thump
  mix_in(s, rush, samples(0.01), 0.9);
  Signal ping = chirp(0.1, 1200, 600, 40, 1);
  mix_in(s, ping, 0, 0.35);
  soft_clip(s, 1.8);
  fade_ends(s, 0.003, 0.08);
  return s;
}

Signal volley(Signal a, const Signal& b, double offset) {
  mix_in(a, b, samples(offset), 0.85);
  if (a.size() > size_t(samples(0.39))) a.resize(samples(0.39));
  fade_ends(a, 0.002, 0.05);
  return a;
}

Signal shield_hit() {  // a glassy shimmer: the shield soaks up the hit
  const double ratios[4] = {1.0, 1.47, 2.09, 2.76};
  Signal s = clang(0.38, 820, ratios, 4, 9);
  for (size_t i = 0; i < s.size(); ++i)  // fast tremolo: the field fluttering
    s[i] *= float(0.75 + 0.25 * std::sin(2 * M_PI * 31 * i / SAMPLE_RATE));
  Signal whoosh = noise(0.38, 12, 9);
  filter(whoosh, bandpass(4200, 1.5));
  mix_in(s, whoosh, 0, 0.5);
  fade_ends(s, 0.002, 0.08);
  return s;
}

Signal hull_hit() {  // crunching metal and a low knock
  const double ratios[3] = {1.0, 1.53, 2.37};
  Signal s = clang(0.4, 310, ratios, 3, 14);
  Signal crunch = noise(0.4, 18, 11);
  filter(crunch, lowpass(2400, 0.9));
  mix_in(s, crunch, 0, 1.2);
  Signal knock = chirp(0.2, 140, 55, 16, 1);
  mix_in(s, knock, 0, 1.0);
  soft_clip(s, 2.5);
  fade_ends(s, 0.002, 0.08);
  return s;
}

Signal explosion() {
  Signal s = noise(1.2, 3.2, 13);
  Signal boom = chirp(1.1, 75, 28, 3.5, 2);
  // A falling low-pass: bright crack first, rumble last.
  Biquad f = lowpass(4000, 0.8);
  for (size_t i = 0; i < s.size(); ++i) {
    if (i % 256 == 0) {
      double u = double(i) / s.size();
      Biquad next = lowpass(4000 * std::pow(0.04, u) + 120, 0.8);
      next.z1 = f.z1, next.z2 = f.z2;
      f = next;
    }
    s[i] = f.step(s[i]);
  }
  mix_in(s, boom, 0, 1.4);
  // Crackle of debris, each pop its own noise, thinning and fading as the blast dies away.
  Rng rng(17);
  for (int k = 0; k < 48; ++k) {
    Signal pop = noise(0.06, 120, rng);  // long enough to die away on its own
    filter(pop, highpass(1500));
    const double u = std::pow(rng.unit(), 1.6), at = 0.02 + 0.95 * u;
    mix_in(s, pop, samples(at), 0.5 * (1 - u) * (1 - u));
  }
  soft_clip(s, 1.6);
  reverb(s, 0.25, 0.7, 0.0);
  fade_ends(s, 0.002, 0.2);
  return s;
}

// The intro: a dark swell under the fading-in logo, a bright chime at full light, and a
// tail that dies away with the fade-out.
Signal logo_swell() {
  const double seconds = 5.4;
  Signal s(samples(seconds));
  const double chord[4] = {55.0, 82.41, 110.0, 164.81};  // A and E, low and open
  for (size_t i = 0; i < s.size(); ++i) {
    double t = double(i) / SAMPLE_RATE;
    double env = std::min(1.0, t / 3.0) * std::exp(-std::max(0.0, t - 3.2) * 1.6);
    double v = 0;
    for (int k = 0; k < 4; ++k)
      for (int d = -1; d <= 1; ++d) {  // detuned saws, three voices per note
        double f = chord[k] * (1 + d * 0.003);
        double ph = std::fmod(f * t + 0.13 * k + 0.3 * d, 1.0);
        v += (2 * ph - 1) * 0.1;
      }
    s[i] = float(v * env);
  }
  Biquad lp = lowpass(300, 0.9);
  for (size_t i = 0; i < s.size(); ++i) {  // the filter opens with the light
    if (i % 256 == 0) {
      double t = double(i) / SAMPLE_RATE;
      Biquad next = lowpass(300 + 2200 * std::min(1.0, t / 3.0) * std::exp(-std::max(0.0, t - 3.4)), 0.9);
      next.z1 = lp.z1, next.z2 = lp.z2;
      lp = next;
    }
    s[i] = lp.step(s[i]);
  }
  const double bells[3] = {880, 1318.5, 1760};
  for (int k = 0; k < 3; ++k) {
    Signal b(samples(2.0));
    for (size_t i = 0; i < b.size(); ++i) {
      double t = double(i) / SAMPLE_RATE;
      b[i] = float(std::sin(2 * M_PI * bells[k] * t + 0.8 * std::sin(2 * M_PI * bells[k] * 3.5 * t) * std::exp(-t * 3)) *
                   std::exp(-t * 2.2));
    }
    mix_in(s, part(b), samples(2.9 + 0.12 * k), 0.22);
  }
  reverb(s, 0.5, 0.82, 0.0);
  s.resize(samples(seconds));
  fade_ends(s, 0.01, 1.2);
  return s;
}

}  // namespace

void make_effects(GenContext& ctx) {
  Signal las = laser(), io = ion(), neu = neutron();
  write_wav(ctx, LASER_SOUND, las);
  write_wav(ctx, CONFIRM_SOUND, confirm());
  write_wav(ctx, ION_SOUND, io);
  write_wav(ctx, NEUTRON_SOUND, neu);
  write_wav(ctx, LASER_ION_SOUND, volley(las, io, 0.03));
  write_wav(ctx, LASER_NEUTRON_SOUND, volley(las, neu, 0.03));
  write_wav(ctx, SHIELD_HIT_SOUND, shield_hit());
  write_wav(ctx, HULL_HIT_SOUND, hull_hit());
  write_mp3(ctx, EXPLOSION_SOUND, explosion());
  write_mp3(ctx, INTRO_SOUND, logo_swell());
}
