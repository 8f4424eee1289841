#pragma once
// The last stage of the mix, on the audio thread, for every block the device asks for: the song
// gives way under a radio voice, the effects are added to it, and a limiter keeps the sum under
// full scale before it becomes 16-bit. The levels leave headroom, so the limiter only acts on
// the rare moment when many loud sounds pile up; below its threshold the sum passes unchanged.
// It works on its own fixed storage: it never allocates, locks or waits.

#include <cstdint>

constexpr int BUS_CHANNELS = 2;  // stereo, left first
// The most frames the bus takes at once; a longer block is handed to it in parts.
constexpr int BUS_BLOCK_FRAMES = 512;
constexpr int BUS_RATE = 44100;

// Pan positions as the sound library counts them: 0 left, 128 middle, 255 right.
constexpr int PAN_LEFT = 0;
constexpr int PAN_MIDDLE = 128;
constexpr int PAN_RIGHT = 255;

// The gains of a pan position on the left and right channel: equal power, 1 on both in the middle.
struct PanGains {
  float left, right;
};
PanGains pan_gains(int pan);

class MixBus {
 public:
  // The loudest a sample of the mix may be: -1 dBFS.
  static constexpr float LIMIT = 0.891f;
  // The song's gain under a voice: 9 dB down.
  static constexpr float DUCKED = 0.355f;

  MixBus();
  // song and effects hold frames × BUS_CHANNELS samples (frames at most BUS_BLOCK_FRAMES), in
  // full-scale units; out receives as many 16-bit samples. voice_sounding: a voice message was
  // heard in this block.
  void finish(const float* song, const float* effects, bool voice_sounding, int frames, int16_t* out);
  // The song's gain now: 1 unless a voice ducks it.
  float song_gain() const { return duck_; }
  // The limiter's gain now: 1 unless a peak has just been brought under the limit.
  float limiter_gain() const { return gain_; }

 private:
  // The limiter looks this far ahead: the sum reaches the output this much later, so its gain can
  // come down smoothly before a peak arrives.
  static constexpr int LOOKAHEAD_FRAMES = 96;  // about 2 ms

  float limit_frame(float left, float right, float& out_left, float& out_right);

  float duck_ = 1;
  float gain_ = 1;
  int at_ = 0;
  float delayed_[LOOKAHEAD_FRAMES * BUS_CHANNELS] = {};
  float needed_[LOOKAHEAD_FRAMES];
};
