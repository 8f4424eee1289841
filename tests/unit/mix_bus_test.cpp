// The mix's last stage: what reaches the device never touches full scale however much piles up,
// what stays under the limit passes unchanged (no pumping at normal levels), the limiter lets go
// again after a peak, the song dips smoothly under a voice and comes back, and a pan keeps the
// power of the sound wherever it places it.
#include "platform/mix_bus.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr int RATE = 44100;
constexpr float FULL_SCALE = 32767;

// A stereo sine on both channels, frames long, at the amplitude; it starts away from zero.
std::vector<float> sine(int frames, float amplitude, double hz = 440) {
  std::vector<float> s(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) s[2 * i] = s[2 * i + 1] = float(amplitude * std::sin(2 * M_PI * hz * i / RATE + 1));
  return s;
}

// Runs song and effects through the bus in blocks of the given size; the 16-bit mix that comes
// out. Voice: in which frames a voice is heard; song_gains, when given, receives the song's gain
// after each block.
std::vector<int16_t> run_bus(MixBus& bus, const std::vector<float>& song, const std::vector<float>& effects,
                             int block = BUS_BLOCK_FRAMES, int voice_from = -1, int voice_to = -1,
                             std::vector<float>* song_gains = nullptr) {
  const int frames = int(song.size() / 2);
  std::vector<int16_t> out(song.size());
  for (int at = 0; at < frames; at += block) {
    const int n = std::min(block, frames - at);
    bus.finish(&song[2 * at], &effects[2 * at], at >= voice_from && at < voice_to, n, &out[2 * at]);
    if (song_gains) song_gains->push_back(bus.song_gain());
  }
  return out;
}

int peak(const std::vector<int16_t>& s, size_t from = 0, size_t to = SIZE_MAX) {
  int p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::abs(int(s[i])));
  return p;
}

TEST(MixBus, UnderTheLimitTheSumPassesUnchanged) {
  MixBus bus;
  const int frames = RATE;
  const std::vector<float> song = sine(frames, 0.3f), effects = sine(frames, 0.4f, 1000);
  const std::vector<int16_t> out = run_bus(bus, song, effects);
  // Past the limiter's look-ahead at the start, each sample is the sum, delayed.
  int delay = 0;
  while (delay < 1000 && out[2 * delay] == 0) ++delay;
  for (int i = RATE / 10; i < frames; i += 7) {
    const float sum = song[2 * (i - delay)] + effects[2 * (i - delay)];
    EXPECT_NEAR(out[2 * i], sum * FULL_SCALE, 1.0) << i;
  }
  EXPECT_EQ(bus.limiter_gain(), 1.0f);
}

TEST(MixBus, APileUpNeverReachesFullScaleAndTheLimiterLetsGoAfterIt) {
  const float piles[] = {1.2f, 3, 30};
  for (float pile : piles) {
    MixBus bus;
    const int frames = 2 * RATE;
    std::vector<float> song = sine(frames, 0.3f), effects(song.size());
    const std::vector<float> burst = sine(RATE / 4, pile, 97);  // a quarter second, from 0.5 s
    std::copy(burst.begin(), burst.end(), effects.begin() + RATE);
    const std::vector<int16_t> out = run_bus(bus, song, effects);
    EXPECT_LE(peak(out), int(MixBus::LIMIT * FULL_SCALE) + 1) << pile;
    EXPECT_LT(peak(out), 32767) << pile;
    // A second after the burst the song is heard at its own level again.
    EXPECT_NEAR(peak(out, 2 * (RATE * 7 / 4), out.size()), 0.3 * FULL_SCALE, 0.01 * FULL_SCALE) << pile;
  }
}

TEST(MixBus, TheSongDipsSmoothlyUnderAVoiceAndComesBack) {
  MixBus bus;
  const int frames = 4 * RATE;
  std::vector<float> gains;  // frame by frame
  run_bus(bus, std::vector<float>(size_t(frames) * 2, 0.25f), std::vector<float>(size_t(frames) * 2, 0.0f), 1, RATE,
          2 * RATE, &gains);
  const auto gain_at = [&](double s) { return gains[size_t(s * RATE)]; };
  EXPECT_FLOAT_EQ(gain_at(0.9), 1.0f);
  EXPECT_NEAR(gain_at(1.3), MixBus::DUCKED, 0.01) << "within a few tenths of a second of the voice";
  EXPECT_NEAR(gain_at(1.9), MixBus::DUCKED, 0.001);
  EXPECT_GT(gain_at(2.2), MixBus::DUCKED + 0.05) << "rising once the voice has ended";
  EXPECT_LT(gain_at(2.2), 0.9f) << "but not at once";
  EXPECT_NEAR(gain_at(3.9), 1.0, 0.02);
  double steepest = 0;
  for (size_t i = 1; i < gains.size(); ++i) steepest = std::max(steepest, double(std::fabs(gains[i] - gains[i - 1])));
  EXPECT_LT(steepest, 0.001) << "a step from one frame to the next";
}

TEST(MixBus, PanKeepsThePowerAndReachesOneSideOnlyAtItsEnd) {
  EXPECT_FLOAT_EQ(pan_gains(PAN_MIDDLE).left, pan_gains(PAN_MIDDLE).right);
  EXPECT_NEAR(pan_gains(PAN_MIDDLE).left, 1.0, 0.01);
  EXPECT_NEAR(pan_gains(PAN_LEFT).right, 0.0, 1e-6);
  EXPECT_NEAR(pan_gains(PAN_RIGHT).left, 0.0, 1e-6);
  float last_right = -1;
  for (int pan = PAN_LEFT; pan <= PAN_RIGHT; ++pan) {
    const PanGains g = pan_gains(pan);
    EXPECT_NEAR(g.left * g.left + g.right * g.right, 2.0, 1e-4) << pan;
    EXPECT_GT(g.right, last_right) << pan;
    last_right = g.right;
  }
}

}  // namespace
