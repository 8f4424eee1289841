#pragma once
// What a listener hears in a captured mix, measured: clipped samples, loudness, how the two
// channels agree (a song that cancels itself when folded to mono), and where a known sound is
// heard in it and how loud.

#include <cstddef>
#include <string>
#include <vector>

// A 16-bit stereo mix at 44.1 kHz, each channel in -1..1.
struct StereoMix {
  std::vector<float> left, right;
  size_t frames() const { return left.size(); }
  // The frames [from, to) in seconds.
  StereoMix part(double from_s, double to_s) const;
};

// Raw 16-bit little-endian stereo, as SDL's disk driver writes it.
StereoMix read_raw_mix(const std::string& path);

// Samples (of either channel) at full scale: +32767 or -32768 in the 16-bit mix.
int full_scale_samples(const StereoMix& mix);
// The loudest sample of either channel, in dB of full scale.
double peak_db(const StereoMix& mix);
// Root mean square of both channels together, in dB of full scale.
double rms_db(const StereoMix& mix);
// Loudness as the ear weighs it (ITU-R BS.1770's K-weighting: bass counts less, the presence range
// more), over the whole mix without gating, in LUFS.
double loudness_lufs(const StereoMix& mix);
// The correlation of the left and right channels: +1 the same, 0 unrelated, -1 in anti-phase.
double channel_correlation(const StereoMix& mix);
// The lowest channel correlation of any window of that length (stepped by a sixth of it) that is
// not silent.
double lowest_window_correlation(const StereoMix& mix, double window_s);

// The first frame louder than a whisper, or frames() when there is none.
size_t first_sound(const StereoMix& mix);
// The mix folded to mono: (left + right) / 2.
std::vector<float> middle(const StereoMix& mix);

// A known mono sound (decoded from its file, or captured alone) in the middle of the mix, (left +
// right) / 2: where it starts, and its share of the mix there by least squares, as a gain and as
// the power it has in the mix, beside the power of everything else over its length.
struct SoundFit {
  bool found = false;
  double at_s = 0;
  double gain = 0;
  double power = 0, rest_power = 0;
};
// Looks for the sound between from_s and to_s: found where its shape stands out.
SoundFit find_sound(const StereoMix& mix, const std::vector<float>& sound, double from_s, double to_s);
// Its share where it is known to start.
SoundFit fit_sound_at(const StereoMix& mix, const std::vector<float>& sound, double at_s);
double to_db(double power_ratio);

// A sound file (WAV or MP3) as mono samples at 44.1 kHz, decoded by sox; empty when it cannot be.
std::vector<float> decode_sound(const std::string& path);
