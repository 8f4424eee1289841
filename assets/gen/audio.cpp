/*
 * Shapes mono float buffers and turns them into WAV or MP3 bytes. The filters, mixing, fades and
 * reverb change a signal in place, and it ends in write_wav or write_mp3. Those two work on their
 * own copy: they scale it to a set peak, list it, round it to 16 bits and hand the encoded bytes
 * to write_file. Listing follows scaling, so the reported level and any kept samples are those of
 * the encoded sound.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <lame/lame.h>

namespace {

constexpr int MP3_LOWPASS_HZ = 16000;

// Divides every coefficient by a0, so that Biquad::step needs no a0 term. hz must lie between 0
// and half of SAMPLE_RATE, and q above 0. A low-pass at 11025 Hz with q 0.707 has cw = 0 and a0 =
// 1.707, giving b = 0.293, 0.586, 0.293, a1 = 0 and a2 = 0.172: a gain of 1 for a constant input.
Biquad rbj(double hz, double q, int kind) {
  double w = 2 * M_PI * hz / SAMPLE_RATE, cw = std::cos(w), alpha = std::sin(w) / (2 * q);
  double b0, b1, b2;
  if (kind == 0) {  // low-pass
    b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
  } else if (kind == 1) {  // high-pass
    b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
  } else {  // band-pass, peak gain 1
    b0 = alpha, b1 = 0, b2 = -alpha;
  }
  double a0 = 1 + alpha;
  Biquad f;
  f.b0 = b0 / a0, f.b1 = b1 / a0, f.b2 = b2 / a0;
  f.a1 = -2 * cw / a0, f.a2 = (1 - alpha) / a0;
  return f;
}

void put32(std::vector<unsigned char>& v, uint32_t n) {
  for (int i = 0; i < 4; ++i) v.push_back((unsigned char)(n >> (8 * i)));
}
void put16(std::vector<unsigned char>& v, uint16_t n) {
  v.push_back((unsigned char)(n & 255));
  v.push_back((unsigned char)(n >> 8));
}
void put_tag(std::vector<unsigned char>& v, const char* tag) { v.insert(v.end(), tag, tag + 4); }

void list_sound(GenContext& ctx, const std::string& game_path, const Signal& s) {
  const std::string file = below_run_folder(game_path);
  // Silence is listed as -120 dB because the logarithm of 0 is minus infinity; a peak of 0.70
  // gives -3.10.
  double peak = peak_of(s);
  char line[160];
  std::snprintf(line, sizeof line, "%-36s %6.3f s  peak %6.2f dBFS", file.c_str(), double(s.size()) / SAMPLE_RATE,
                peak > 0 ? 20 * std::log10(peak) : -120.0);
  ctx.sound_listing.push_back(line);
  if (ctx.keep_sounds) ctx.sounds.push_back(ReviewSound{file, s});
}

std::vector<short> to_pcm16(const Signal& s) {
  std::vector<short> pcm(s.size());
  // Clamping first keeps the cast within range. The scale is symmetrical: 1.0 gives 32767 and -1.0
  // gives -32767.
  for (size_t i = 0; i < s.size(); ++i)
    pcm[i] = short(std::lround(std::clamp(double(s[i]), -1.0, 1.0) * 32767));
  return pcm;
}

}  // namespace

Biquad lowpass(double hz, double q) { return rbj(hz, q, 0); }
Biquad highpass(double hz, double q) { return rbj(hz, q, 1); }
Biquad bandpass(double hz, double q) { return rbj(hz, q, 2); }

// The filter comes by value, so its z1 and z2 run on in a copy. Filtering a signal in pieces with
// the same Biquad would restart from the caller's state at each piece.
void filter(Signal& s, Biquad f) {
  for (float& x : s) x = f.step(x);
}

// `at` must not be negative, since it joins an unsigned size and an index. Sums may pass full
// scale here; normalise brings them down before encoding.
void mix_in(Signal& dst, const Signal& src, int at, double gain) {
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[at + i] += float(src[i] * gain);
}

// Raised-cosine gains: a fade of 4 samples multiplies by 0, 0.146, 0.5 and 0.854. In a sound
// shorter than both fades together they overlap and multiply. A fade of no samples skips its loop,
// and with it the division by zero.
void fade_ends(Signal& s, double in_seconds, double out_seconds) {
  int n = int(s.size()), fi = std::min(n, samples(in_seconds)), fo = std::min(n, samples(out_seconds));
  for (int i = 0; i < fi; ++i) s[i] *= float(0.5 - 0.5 * std::cos(M_PI * i / fi));
  for (int i = 0; i < fo; ++i) s[n - 1 - i] *= float(0.5 - 0.5 * std::cos(M_PI * i / fo));
}

double peak_of(const Signal& s) {
  double p = 0;
  for (float x : s) p = std::max(p, double(std::fabs(x)));
  return p;
}

// Raises quiet signals as well as lowering loud ones; silence stays as it is, having no peak to
// divide by.
void normalise(Signal& s, double peak) {
  double p = peak_of(s);
  if (p <= 0) return;
  for (float& x : s) x = float(x * peak / p);
}

void reverb(Signal& s, double wet, double room, double tail_seconds) {
  const int comb_len[4] = {1557, 1617, 1491, 1422};
  const int pass_len[2] = {225, 556};
  // The signal grows by the tail, filled with silence that the echoes ring into.
  size_t n = s.size() + samples(tail_seconds);
  Signal dry = s;
  dry.resize(n, 0.0f);
  Signal out(n, 0.0f);
  // The combs run side by side on the dry signal. Each line is a ring: the slot at i modulo its
  // length still holds what was stored that many samples ago, so it is read before it is
  // overwritten. 1557 samples make an echo of about 35 ms.
  for (int c = 0; c < 4; ++c) {
    std::vector<float> line(comb_len[c], 0.0f);
    float damp = 0;
    for (size_t i = 0; i < n; ++i) {
      float y = line[i % comb_len[c]];
      // The two weights add up to 1, so low tones return at the full `room` gain while high ones
      // die sooner. `room` has to stay below 1 for the echoes to decay.
      damp = y * 0.6f + damp * 0.4f;
      line[i % comb_len[c]] = dry[i] + damp * float(room);
      out[i] += y * 0.25f;
    }
  }
  // These run one after the other, each on the result of the last. The line must take out[i]
  // before y replaces it.
  for (int p = 0; p < 2; ++p) {
    std::vector<float> line(pass_len[p], 0.0f);
    for (size_t i = 0; i < n; ++i) {
      float b = line[i % pass_len[p]];
      float y = -out[i] + b;
      line[i % pass_len[p]] = out[i] + b * 0.5f;
      out[i] = y;
    }
  }
  for (size_t i = 0; i < n; ++i) out[i] = dry[i] + out[i] * float(wet);
  s.swap(out);
}

void write_wav(GenContext& ctx, const std::string& file, Signal s) {
  normalise(s, WAV_PEAK);
  list_sound(ctx, file, s);
  std::vector<short> pcm = to_pcm16(s);
  std::vector<unsigned char> out;
  uint32_t data_bytes = uint32_t(pcm.size() * 2);
  put_tag(out, "RIFF");
  // The RIFF size leaves out the tag and this field itself: 36 more header bytes, then the
  // samples.
  put32(out, 36 + data_bytes);
  put_tag(out, "WAVE");
  put_tag(out, "fmt ");
  put32(out, 16);
  put16(out, 1);  // PCM
  put16(out, 1);  // mono
  put32(out, SAMPLE_RATE);
  // Bytes per second, then bytes per sample frame and bits per sample.
  put32(out, SAMPLE_RATE * 2);
  put16(out, 2);
  put16(out, 16);
  put_tag(out, "data");
  put32(out, data_bytes);
  for (short v : pcm) put16(out, uint16_t(v));
  write_file(out_path(ctx, file), out.data(), out.size());
}

void write_mp3(GenContext& ctx, const std::string& file, Signal s) {
  normalise(s, MP3_PEAK);
  list_sound(ctx, file, s);
  std::vector<short> pcm = to_pcm16(s);
  lame_global_flags* lame = lame_init();
  lame_set_in_samplerate(lame, SAMPLE_RATE);
  lame_set_out_samplerate(lame, SAMPLE_RATE);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, 128);
  lame_set_quality(lame, 2);
  // Nothing of ours lies above it; without the limit the encoder switches its top band on and off
  // from frame to frame, a flutter in the treble.
  lame_set_lowpassfreq(lame, MP3_LOWPASS_HZ);
  // With both tags off the output holds audio frames alone. Settings have to precede
  // lame_init_params, which puts them into effect.
  lame_set_write_id3tag_automatic(lame, 0);
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    std::fprintf(stderr, "vya_assetgen: MP3 encoder set-up failed\n");
    std::exit(2);
  }
  // Room for the encoder's worst case plus a reserve for the flush: one second, 44100 samples,
  // gets 55125 + 7200 + 16384 = 78709 bytes.
  std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer(lame, pcm.data(), nullptr, int(pcm.size()), mp3.data(), int(mp3.size()));
  if (n < 0) {
    std::fprintf(stderr, "vya_assetgen: MP3 encoding failed for %s\n", file.c_str());
    std::exit(2);
  }
  // The encoder holds back samples until a frame is full; flushing writes the last ones right
  // behind the first n bytes.
  int tail = lame_encode_flush(lame, mp3.data() + n, int(mp3.size()) - n);
  mp3.resize(size_t(n) + std::max(0, tail));
  lame_close(lame);
  write_file(out_path(ctx, file), mp3.data(), mp3.size());
}
