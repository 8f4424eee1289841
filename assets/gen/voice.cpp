// The three radio messages: espeak-ng speech made to sound like a fighter's radio.
#include "audio.h"
#include "rng.h"
#include "sounds.h"
#include "media/asset_names.h"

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

// Squelch: a short burst of band-limited static, faded in and out.
Signal squelch(double seconds, uint64_t seed) {
  Rng rng(seed);
  Signal s(samples(seconds));
  for (float& x : s) x = float(rng.range(-1, 1));
  filter(s, bandpass(2200, 0.9));
  fade_ends(s, 0.004, 0.02);
  return s;
}

// Radio tone: a narrow band, light overdrive, a bed of hiss, squelch before and after.
Signal radio(Signal voice, uint64_t seed) {
  normalise(voice, 1.0);
  filter(voice, highpass(380, 0.8));
  filter(voice, highpass(380, 0.8));
  filter(voice, lowpass(2900, 0.8));
  filter(voice, lowpass(2900, 0.8));
  for (float& x : voice) x = float(std::tanh(x * 3.0) / std::tanh(3.0));
  normalise(voice, 0.9);
  const double lead = 0.12;
  Signal s;
  mix_in(s, squelch(0.07, seed), 0, 0.35);
  mix_in(s, voice, samples(lead));
  mix_in(s, squelch(0.09, seed + 1), int(s.size()) + samples(0.03), 0.35);
  Rng rng(seed + 2);
  Signal hiss(s.size());
  for (float& x : hiss) x = float(rng.range(-1, 1));
  filter(hiss, bandpass(3000, 0.7));
  mix_in(s, hiss, 0, 0.05);
  fade_ends(s, 0.005, 0.03);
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
