// The three radio messages: espeak-ng speech made to sound like a fighter's radio.
#include "audio.h"
#include "rng.h"
#include "sounds.h"
#include "media/asset_names.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <espeak-ng/speak_lib.h>

namespace {

std::vector<short>* g_speech = nullptr;  // where the synthesis callback appends

int collect(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0) g_speech->insert(g_speech->end(), wav, wav + count);
  return 0;
}

// Speech at the synthesiser's rate, resampled to 44.1 kHz.
Signal speak(const char* text, int rate_hz) {
  std::vector<short> pcm;
  g_speech = &pcm;
  espeak_Synth(text, std::strlen(text) + 1, 0, POS_CHARACTER, 0, espeakCHARS_AUTO, nullptr, nullptr);
  espeak_Synchronize();
  g_speech = nullptr;
  Signal s(size_t(double(pcm.size()) * SAMPLE_RATE / rate_hz));
  for (size_t i = 0; i < s.size(); ++i) {
    double pos = double(i) * rate_hz / SAMPLE_RATE;
    size_t k = size_t(pos);
    double f = pos - k;
    double a = k < pcm.size() ? pcm[k] : 0, b = k + 1 < pcm.size() ? pcm[k + 1] : 0;
    s[i] = float((a + (b - a) * f) / 32768.0);
  }
  filter(s, lowpass(rate_hz * 0.45));  // smooth the interpolation's images
  return s;
}

// The words alone, without the synthesiser's silence before and after them.
Signal words_only(const Signal& s) {
  constexpr float QUIET = 0.01f;
  const auto loud = [](float x) { return std::fabs(x) > QUIET; };
  const auto first = std::find_if(s.begin(), s.end(), loud);
  const auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
  return first < last ? Signal(first, last) : s;
}

// A radio's compressor: every syllable brought up toward the loudest, at most 12 dB, so that none
// is lost under the battle. The level is followed over a few milliseconds up and a tenth of a
// second down, so words keep their shape and the gaps between them are not lifted.
void even_out(Signal& s) {
  constexpr double MOST_LIFT = 4.0, FOLLOW_UP_S = 0.005, FOLLOW_DOWN_S = 0.1;
  const double up = 1 - std::exp(-1.0 / (FOLLOW_UP_S * SAMPLE_RATE)), down = 1 - std::exp(-1.0 / (FOLLOW_DOWN_S * SAMPLE_RATE));
  const double top = peak_of(s);
  double level = 0;
  for (float& x : s) {
    const double v = std::fabs(x);
    level += (v - level) * (v > level ? up : down);
    x = float(x * std::min(MOST_LIFT, top / std::max(level, top / MOST_LIFT)));
  }
}

// Radio tone: a narrow band, evened out, overdriven and band-limited again, and a bed of hiss that
// rises and falls with the message, so it starts and ends without a burst of noise.
Signal radio(Signal voice, uint64_t seed) {
  voice = words_only(voice);
  normalise(voice, 1.0);
  filter(voice, highpass(380, 0.8));
  filter(voice, highpass(380, 0.8));
  filter(voice, lowpass(2900, 0.8));
  filter(voice, lowpass(2900, 0.8));
  even_out(voice);
  normalise(voice, 1.0);
  for (float& x : voice) x = float(std::tanh(x * 5.0) / std::tanh(5.0));
  // The radio's band again, over what the overdrive added.
  filter(voice, lowpass(4000, 0.7));
  filter(voice, lowpass(4000, 0.7));
  normalise(voice, 0.9);
  const double lead = 0.04, tail = 0.08;
  Signal s;
  mix_in(s, voice, samples(lead));
  s.resize(s.size() + samples(tail), 0.0f);
  Rng rng(seed);
  Signal hiss(s.size());
  for (float& x : hiss) x = float(rng.range(-1, 1));
  filter(hiss, bandpass(3000, 0.7));
  fade_ends(hiss, lead, tail);
  mix_in(s, hiss, 0, 0.05);
  fade_ends(s, 0.01, 0.05);
  return s;
}

}  // namespace

void make_voices(GenContext& ctx) {
  int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
  if (rate <= 0) {
    std::fprintf(stderr, "vya_assetgen: espeak-ng could not start\n");
    std::exit(2);
  }
  espeak_SetSynthCallback(collect);
  espeak_SetVoiceByName("en-us+m3");
  espeak_SetParameter(espeakRATE, 150, 0);
  espeak_SetParameter(espeakPITCH, 38, 0);
  espeak_SetParameter(espeakRANGE, 40, 0);
  struct Message {
    const char* file;
    const char* text;
  };
  const Message messages[3] = {
      {FIGHTERS_DETECTED_SOUND, "Fighters detected."},
      {NAV_COMPLETED_SOUND, "Nav completed."},
      {STAGE_COMPLETED_SOUND, "Stage completed."},
  };
  for (int i = 0; i < 3; ++i) write_mp3(ctx, messages[i].file, radio(speak(messages[i].text, rate), 300 + 10 * i));
  espeak_Terminate();
}
