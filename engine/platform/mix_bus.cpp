#include "platform/mix_bus.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// One-pole steps per frame: the fraction of the way to the target covered in one frame.
float per_frame(double seconds) { return static_cast<float>(1 - std::exp(-1.0 / (seconds * BUS_RATE))); }

// The song dips within about a tenth of a second of a voice's start and comes back over about a
// second once it has ended.
const float DUCK_DOWN = per_frame(0.04);
const float DUCK_UP = per_frame(0.3);
// The limiter's gain falls within its look-ahead and recovers over a tenth of a second.
const float LIMIT_DOWN = per_frame(0.0004);
const float LIMIT_UP = per_frame(0.1);

constexpr float FULL_SCALE = 32767;

int16_t to_pcm(float v) { return static_cast<int16_t>(std::lround(std::clamp(v, -MixBus::LIMIT, MixBus::LIMIT) * FULL_SCALE)); }

}  // namespace

PanGains pan_gains(int pan) {
  pan = std::clamp(pan, PAN_LEFT, PAN_RIGHT);
  // -1 at the left, 0 in the middle, 1 at the right.
  const double side = pan < PAN_MIDDLE ? double(pan - PAN_MIDDLE) / (PAN_MIDDLE - PAN_LEFT)
                                       : double(pan - PAN_MIDDLE) / (PAN_RIGHT - PAN_MIDDLE);
  const double angle = (side + 1) * M_PI / 4;
  return {static_cast<float>(std::cos(angle) * M_SQRT2), static_cast<float>(std::sin(angle) * M_SQRT2)};
}

MixBus::MixBus() { std::fill(std::begin(needed_), std::end(needed_), 1.0f); }

// The frame that entered LOOKAHEAD_FRAMES ago leaves at the lowest gain any frame now waiting
// needs, reached smoothly; the gain then rises slowly again.
float MixBus::limit_frame(float left, float right, float& out_left, float& out_right) {
  const float peak = std::max(std::fabs(left), std::fabs(right));
  const float need = peak > LIMIT ? LIMIT / peak : 1.0f;
  out_left = delayed_[at_ * BUS_CHANNELS];
  out_right = delayed_[at_ * BUS_CHANNELS + 1];
  const float leaving = needed_[at_];
  delayed_[at_ * BUS_CHANNELS] = left;
  delayed_[at_ * BUS_CHANNELS + 1] = right;
  needed_[at_] = need;
  at_ = (at_ + 1) % LOOKAHEAD_FRAMES;
  const float target = std::min(leaving, *std::min_element(std::begin(needed_), std::end(needed_)));
  gain_ += (target - gain_) * (target < gain_ ? LIMIT_DOWN : LIMIT_UP);
  return std::min(gain_, leaving);
}

void MixBus::finish(const float* song, const float* effects, bool voice_sounding, int frames, int16_t* out) {
  const float duck_target = voice_sounding ? DUCKED : 1.0f;
  for (int i = 0; i < frames; ++i) {
    duck_ += (duck_target - duck_) * (duck_target < duck_ ? DUCK_DOWN : DUCK_UP);
    const int l = i * BUS_CHANNELS, r = l + 1;
    float left = 0, right = 0;
    const float gain = limit_frame(song[l] * duck_ + effects[l], song[r] * duck_ + effects[r], left, right);
    out[l] = to_pcm(left * gain);
    out[r] = to_pcm(right * gain);
  }
}
