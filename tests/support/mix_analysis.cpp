/*
 * Turns a stereo mix into numbers a test can compare: levels, channel correlation and the place
 * and strength of a known sound. The level measures read the channels directly, while the search
 * works on the mono fold. It runs in two passes: a transform-based correlation at a quarter of the
 * rate picks a rough offset, then direct products at full rate settle the frame, and a
 * least-squares fit there splits the power into the sound and the rest. Times in seconds become
 * frame indices cut to the mix's length.
 */
#include "mix_analysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>

namespace {

// The command in decode_sound spells this rate out again, so the two must change together or
// offsets and fits go wrong.
constexpr int RATE = 44100;
// An amplitude, so it is squared wherever it is compared with a power.
constexpr double WHISPER = 1e-3;  // -60 dBFS
// The coarse search runs at a quarter of the rate; voices and effects lie far below its limit.
constexpr int COARSE_STEP = 4;
// Below this correlation with its shape the sound is not taken to be there.
constexpr double FOUND_CORRELATION = 0.3;

// Rounds down and stops at the end of the mix, so 0.5 s is frame 22050, or frames() in a shorter
// mix.
size_t frame_at(const StereoMix& mix, double s) { return std::min(mix.frames(), static_cast<size_t>(s * RATE)); }

// The sums are not centred on the mean. A channel of pure silence gives 0 instead of a division by
// zero, and power receives the mean square per sample over both channels.
double correlation(const StereoMix& mix, size_t from, size_t to, double* power = nullptr) {
  double ll = 0, rr = 0, lr = 0;
  for (size_t i = from; i < to; ++i) {
    ll += double(mix.left[i]) * mix.left[i];
    rr += double(mix.right[i]) * mix.right[i];
    lr += double(mix.left[i]) * mix.right[i];
  }
  if (power) *power = to > from ? (ll + rr) / 2 / double(to - from) : 0;
  return ll > 0 && rr > 0 ? lr / std::sqrt(ll * rr) : 0;
}

using Spectrum = std::vector<std::complex<double>>;

// In-place radix-2 transform; inverse without the 1/n scale.
void fft(Spectrum& a, bool inverse) {
  const size_t n = a.size();
  // Puts the elements in bit-reversed order, j being i with its bits mirrored. For n = 8 this
  // swaps 1 with 4 and 3 with 6; the test i < j keeps a pair from being swapped back.
  for (size_t i = 1, j = 0; i < n; ++i) {
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const double angle = 2 * M_PI / double(len) * (inverse ? 1 : -1);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> w(1);
      for (size_t k = 0; k < len / 2; ++k, w *= step) {
        // Both values are copied out first, since the next two lines overwrite their places.
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
}

// Sums each group of four without dividing, as the normalised correlation cancels the scale. Up to
// three samples at the end are dropped: 10 samples give 2 sums.
std::vector<double> decimated(const std::vector<float>& s) {
  std::vector<double> out(s.size() / COARSE_STEP);
  for (size_t i = 0; i < out.size(); ++i)
    for (int k = 0; k < COARSE_STEP; ++k) out[i] += s[i * COARSE_STEP + k];
  return out;
}

// The offset into mid where sound fits best, by normalised cross-correlation at the coarse rate.
size_t coarse_offset(const std::vector<float>& mid, const std::vector<float>& sound, double* best) {
  const std::vector<double> m = decimated(mid), v = decimated(sound);
  *best = -1;
  // The -1 already in best tells the caller that nothing fitted.
  if (v.empty() || m.size() < v.size()) return 0;
  // Room for both lengths keeps the circular correlation from wrapping round onto valid offsets:
  // lengths 6 and 3 give n = 16.
  size_t n = 1;
  while (n < m.size() + v.size()) n <<= 1;
  Spectrum fm(n), fv(n);
  std::copy(m.begin(), m.end(), fm.begin());
  std::copy(v.begin(), v.end(), fv.begin());
  fft(fm, false);
  fft(fv, false);
  // Multiplying by the conjugate gives correlation rather than convolution, so after the inverse
  // entry k holds n times the product sum at offset k.
  for (size_t i = 0; i < n; ++i) fm[i] *= std::conj(fv[i]);
  fft(fm, true);
  double ev = 0;
  for (double x : v) ev += x * x;
  // Running energy, so that any window's energy is one subtraction: for m = 1, 2, 3 it holds 0, 1,
  // 5, 14, and the last two samples have 14 - 1 = 13.
  std::vector<double> prefix(m.size() + 1);
  for (size_t i = 0; i < m.size(); ++i) prefix[i + 1] = prefix[i] + m[i] * m[i];
  size_t at = 0;
  for (size_t k = 0; k + v.size() <= m.size(); ++k) {
    const double em = prefix[k + v.size()] - prefix[k];
    // A silent stretch has no shape to compare and would divide by zero.
    if (em <= 0) continue;
    const double c = fm[k].real() / double(n) / std::sqrt(ev * em);
    if (c > *best) *best = c, at = k;
  }
  return at * COARSE_STEP;
}

// The caller must see to it that at + b.size() stays within a.
double dot(const std::vector<float>& a, size_t at, const std::vector<float>& b) {
  double sum = 0;
  for (size_t i = 0; i < b.size(); ++i) sum += double(a[at + i]) * b[i];
  return sum;
}

}  // namespace

StereoMix StereoMix::part(double from_s, double to_s) const {
  // A range whose end lies before its start becomes empty instead of running backwards.
  const size_t from = frame_at(*this, from_s), to = std::max(from, frame_at(*this, to_s));
  return StereoMix{{left.begin() + from, left.begin() + to}, {right.begin() + from, right.begin() + to}};
}

StereoMix read_raw_mix(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  StereoMix mix;
  int16_t frame[2];
  // Stops at the first incomplete frame, so stray bytes at the end are ignored; a file that cannot
  // be opened gives an empty mix.
  while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) {
    mix.left.push_back(frame[0] / 32768.0f);
    mix.right.push_back(frame[1] / 32768.0f);
  }
  return mix;
}

int full_scale_samples(const StereoMix& mix) {
  // The range is lopsided: 32767 becomes just under +1 while -32768 becomes exactly -1. Both
  // limits are exact in a float, so the comparisons hold.
  const auto at_full_scale = [](float v) { return v >= 32767 / 32768.0f || v <= -1.0f; };
  return static_cast<int>(std::count_if(mix.left.begin(), mix.left.end(), at_full_scale) +
                          std::count_if(mix.right.begin(), mix.right.end(), at_full_scale));
}

double peak_db(const StereoMix& mix) {
  float peak = 0;
  for (const std::vector<float>* channel : {&mix.left, &mix.right})
    for (float v : *channel) peak = std::max(peak, std::fabs(v));
  // The floor makes silence -200 dB, the same figure rms_db gives; a peak of 0.5 is about -6 dB.
  return 20 * std::log10(std::max(double(peak), 1e-10));
}

double rms_db(const StereoMix& mix) {
  double power = 0;
  // Called only for the power it stores.
  correlation(mix, 0, mix.frames(), &power);
  return power > 0 ? 10 * std::log10(power) : -200;
}

double loudness_lufs(const StereoMix& mix) {
  double sum = 0;
  for (const std::vector<float>* channel : {&mix.left, &mix.right}) {
    // The standard's two stages, a shelf lifting the presence range and a high-pass, at 44.1 kHz.
    double k = std::tan(M_PI * 1681.974450955533 / RATE), q = 0.7071752369554196;
    const double vh = std::pow(10, 3.999843853973347 / 20), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1 + k / q + k * k;
    const double shelf[5] = {(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                             2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    // k, q and a0 are used again for the second filter, so the shelf's coefficients must be
    // complete before this line.
    k = std::tan(M_PI * 38.13547087602444 / RATE), q = 0.5003270373238773, a0 = 1 + k / q + k * k;
    const double high_pass[5] = {1, -2, 1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0};
    // The filter memories are declared inside the channel loop, so the right channel does not
    // start with the left one's tail.
    double s1[2] = {}, s2[2] = {};
    for (float x : *channel) {
      const double y = shelf[0] * x + s1[0];
      // Uses the old s1[1], so it must come before the line that replaces it; s2 follows the same
      // order.
      s1[0] = shelf[1] * x - shelf[3] * y + s1[1];
      s1[1] = shelf[2] * x - shelf[4] * y;
      const double z = high_pass[0] * y + s2[0];
      s2[0] = high_pass[1] * y - high_pass[3] * z + s2[1];
      s2[1] = high_pass[2] * y - high_pass[4] * z;
      sum += z * z;
    }
  }
  // The channels' powers are added, not averaged, as the standard has it, so the division is by
  // frames and not by samples.
  return mix.frames() ? -0.691 + 10 * std::log10(std::max(sum / double(mix.frames()), 1e-20)) : -200;
}

double channel_correlation(const StereoMix& mix) { return correlation(mix, 0, mix.frames()); }

double lowest_window_correlation(const StereoMix& mix, double window_s) {
  // A window of 0.5 s is 22050 frames and moves on by 3675.
  const size_t window = static_cast<size_t>(window_s * RATE), step = window / 6;
  // Stays 1 when the mix is shorter than one window or no window is loud enough.
  double lowest = 1;
  for (size_t from = 0; from + window <= mix.frames(); from += step) {
    double power = 0;
    const double c = correlation(mix, from, from + window, &power);
    if (power > WHISPER * WHISPER) lowest = std::min(lowest, c);
  }
  return lowest;
}

size_t first_sound(const StereoMix& mix) {
  for (size_t i = 0; i < mix.frames(); ++i)
    if (std::fabs(mix.left[i]) > WHISPER || std::fabs(mix.right[i]) > WHISPER) return i;
  return mix.frames();
}

std::vector<float> middle(const StereoMix& mix) {
  std::vector<float> mid(mix.frames());
  for (size_t i = 0; i < mid.size(); ++i) mid[i] = (mix.left[i] + mix.right[i]) / 2;
  return mid;
}

namespace {

SoundFit fit_at(const std::vector<float>& mid, size_t at, const std::vector<float>& sound) {
  SoundFit fit;
  // A sound that runs past the end of the mix is fitted over the part that overlaps.
  const size_t n = std::min(sound.size(), mid.size() > at ? mid.size() - at : 0);
  double vv = 0, mv = 0;
  for (size_t i = 0; i < n; ++i) {
    vv += double(sound[i]) * sound[i];
    mv += double(mid[at + i]) * sound[i];
  }
  if (n == 0 || vv <= 0) return fit;
  fit.found = true;
  fit.at_s = double(at) / RATE;
  // The gain that leaves the least squared remainder. For sound 1, -1 and mid 0.6, -0.4 it is 1.0
  // / 2 = 0.5; the power is then 0.25 and the rest 0.01.
  fit.gain = mv / vv;
  double rest = 0;
  for (size_t i = 0; i < n; ++i) {
    const double r = mid[at + i] - fit.gain * sound[i];
    rest += r * r;
  }
  fit.power = fit.gain * fit.gain * vv / double(n);
  fit.rest_power = rest / double(n);
  return fit;
}

}  // namespace

SoundFit find_sound(const StereoMix& whole, const std::vector<float>& sound, double from_s, double to_s) {
  const std::vector<float> mid = middle(whole.part(from_s, to_s));
  double shape = 0;
  const size_t coarse = coarse_offset(mid, sound, &shape);
  if (shape < FOUND_CORRELATION) return SoundFit{};
  // The exact frame, near the coarse one.
  size_t at = coarse;
  double best = -1e30;
  // Near the start the subtraction would wrap round, as the offsets are unsigned.
  const size_t lo = coarse >= 2 * COARSE_STEP ? coarse - 2 * COARSE_STEP : 0;
  for (size_t k = lo; k <= coarse + 2 * COARSE_STEP && k + sound.size() <= mid.size(); ++k) {
    // The plain product is enough here, because the sound's own energy is the same at each of
    // these neighbouring offsets.
    const double d = dot(mid, k, sound);
    if (d > best) best = d, at = k;
  }
  SoundFit fit = fit_at(mid, at, sound);
  // The fit was made in the excerpt, so its start is shifted back to the time of the whole mix.
  fit.at_s += from_s;
  return fit;
}

SoundFit fit_sound_at(const StereoMix& mix, const std::vector<float>& sound, double at_s) {
  return fit_at(middle(mix), frame_at(mix, at_s), sound);
}

double to_db(double power_ratio) { return 10 * std::log10(std::max(power_ratio, 1e-20)); }

std::vector<float> decode_sound(const std::string& path) {
  // The output has to be mono 32-bit floats, since the loop below reads the bytes straight into a
  // float array.
  const std::string command = "sox -q '" + path + "' -t raw -e floating-point -b 32 -c 1 -r 44100 - 2>/dev/null";
  std::vector<float> samples;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return samples;
  float block[4096];
  size_t n;
  while ((n = fread(block, sizeof(float), 4096, pipe)) > 0) samples.insert(samples.end(), block, block + n);
  pclose(pipe);
  return samples;
}
