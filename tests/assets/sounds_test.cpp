// Effects as the sound layer plays them: mono 16-bit 44.1 kHz WAV, peaks with headroom (at most
// -3 dBFS, so that a few together and the song stay under full scale), gun shots short, and no
// two effects alike. Every effect and voice, WAV or MP3, heard as the player hears it: it rises
// from silence and dies away into it (no step, which the ear hears as a click), and no part of it
// stops dead along the way (a burst of treble cut off in a single moment).
#include "asset_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "mix_analysis.h"

namespace {

struct Wav {
  int channels = 0, rate = 0, bits = 0, format = 0;
  std::vector<int16_t> pcm;
};

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

::testing::AssertionResult read_wav(const char* rel, Wav& w) {
  std::vector<uint8_t> b = read_bytes(dist_path(rel));
  if (b.size() < 12 || std::memcmp(&b[0], "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4))
    return ::testing::AssertionFailure() << rel << ": not a RIFF WAVE file";
  for (size_t i = 12; i + 8 <= b.size();) {
    uint32_t len = le32(&b[i + 4]);
    if (i + 8 + len > b.size()) return ::testing::AssertionFailure() << rel << ": chunk runs past the end";
    if (!std::memcmp(&b[i], "fmt ", 4)) {
      w.format = le16(&b[i + 8]);
      w.channels = le16(&b[i + 10]);
      w.rate = int(le32(&b[i + 12]));
      w.bits = le16(&b[i + 22]);
    } else if (!std::memcmp(&b[i], "data", 4)) {
      w.pcm.resize(len / 2);
      std::memcpy(w.pcm.data(), &b[i + 8], len / 2 * 2);
    }
    i += 8 + len + (len & 1);
  }
  if (w.pcm.empty()) return ::testing::AssertionFailure() << rel << ": no samples";
  return ::testing::AssertionSuccess();
}

constexpr int MINUS_3_DBFS = 23197;  // 32767 * 10^(-3/20)
constexpr int CLICK = 330;           // 1 % of full scale

// The level of a sound in windows of a quarter millisecond, against its loudest window: from
// below -40 dB it must pass through -40..-20 dB on its way up to its body, and again on its way
// down, so that it takes more than a window to rise or to fall (a step takes none). Its last 5 ms
// lie below -40 dB: its tail has faded.
constexpr int RATE = 44100;
constexpr int WINDOW = 11;
constexpr double BODY = 0.1;      // -20 dB
constexpr double SILENCE = 0.01;  // -40 dB
constexpr double LAST_S = 0.005;
// Treble (above 8 kHz) in windows of about 3 ms, where the ear hears a click: a part cut off in
// the middle of the sound leaves a lone spike there (more than 12 dB over the windows on both
// sides), a burst of noise cut off a fall of more than 20 dB from one window that stays down
// over the next 10 ms; anything that decays or fades changes by a few dB at a time. Below
// -80 dBFS nothing counts.
constexpr int TREBLE_WINDOW = 128;
constexpr size_t STAYS_DOWN = 4;
constexpr double TREBLE_HZ = 8000;
constexpr double TREBLE_HEARD = 1e-4;
constexpr double SPIKE = 4;        // +12 dB
constexpr double DEAD_STOP = 0.1;  // -20 dB

std::vector<double> window_levels(const std::vector<float>& s, int window) {
  std::vector<double> levels;
  for (size_t at = 0; at + window <= s.size(); at += window) {
    double sum = 0;
    for (int i = 0; i < window; ++i) sum += double(s[at + i]) * s[at + i];
    levels.push_back(std::sqrt(sum / window));
  }
  return levels;
}

// A second-order high-pass, twice: what lies above the treble's edge.
std::vector<float> treble(std::vector<float> s) {
  const double w = 2 * M_PI * TREBLE_HZ / RATE, cw = std::cos(w), alpha = std::sin(w) / (2 * 0.707), a0 = 1 + alpha;
  const double b0 = (1 + cw) / 2 / a0, b1 = -(1 + cw) / a0, a1 = -2 * cw / a0, a2 = (1 - alpha) / a0;
  for (int pass = 0; pass < 2; ++pass) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : s) {
      const double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1, x1 = v, y2 = y1, y1 = y;
      v = float(y);
    }
  }
  return s;
}

// Whether the levels, read from the first, climb from silence to the body through the band between.
template <typename Levels>
bool rises_gradually(Levels from, Levels to, double loudest) {
  const Levels body = std::find_if(from, to, [&](double l) { return l > BODY * loudest; });
  return body != from && body != to && *(body - 1) > SILENCE * loudest;
}

// Why the sound does not rise from and fall into silence smoothly, or "" when it does.
std::string step_in(const std::vector<float>& sound) {
  const std::vector<double> levels = window_levels(sound, WINDOW);
  const double loudest = levels.empty() ? 0 : *std::max_element(levels.begin(), levels.end());
  if (loudest == 0) return "silent";
  if (!rises_gradually(levels.begin(), levels.end(), loudest)) return "starts with a step";
  if (!rises_gradually(levels.rbegin(), levels.rend(), loudest)) return "ends with a step";
  const size_t last = size_t(LAST_S * RATE / WINDOW);
  if (levels.size() < last || *std::max_element(levels.end() - last, levels.end()) > SILENCE * loudest)
    return "its tail has not faded";
  const std::vector<double> high = window_levels(treble(sound), TREBLE_WINDOW);
  const auto at_ms = [](size_t window) { return std::to_string(window * TREBLE_WINDOW * 1000 / RATE) + " ms"; };
  for (size_t i = 1; i + STAYS_DOWN < high.size(); ++i) {
    if (high[i] > TREBLE_HEARD && high[i] > SPIKE * std::max(high[i - 1], high[i + 1])) return "a click at " + at_ms(i);
    const double after = *std::max_element(high.begin() + i, high.begin() + i + STAYS_DOWN);
    if (high[i - 1] > TREBLE_HEARD && after < DEAD_STOP * high[i - 1]) return "its treble stops dead at " + at_ms(i);
  }
  return "";
}

TEST(AssetSounds, EffectsAreMono16Bit44kWithHeadroomAndNoClicks) {
  for (const char* rel : WAV_FILES) {
    Wav w;
    ASSERT_TRUE(read_wav(rel, w));
    EXPECT_EQ(w.format, 1) << rel;
    EXPECT_EQ(w.channels, 1) << rel;
    EXPECT_EQ(w.rate, 44100) << rel;
    EXPECT_EQ(w.bits, 16) << rel;
    int peak = 0;
    for (int16_t s : w.pcm) peak = std::max(peak, std::abs(int(s)));
    EXPECT_LE(peak, MINUS_3_DBFS) << rel;
    EXPECT_GT(peak, MINUS_3_DBFS / 4) << rel << " is very quiet";
    EXPECT_LT(std::abs(int(w.pcm.front())), CLICK) << rel << " starts with a click";
    EXPECT_LT(std::abs(int(w.pcm.back())), CLICK) << rel << " ends with a click";
  }
}

TEST(AssetSounds, GunShotsAreShortAndEveryEffectIsDistinct) {
  std::vector<Wav> all(WAV_FILES.size());
  for (size_t i = 0; i < WAV_FILES.size(); ++i) {
    ASSERT_TRUE(read_wav(WAV_FILES[i], all[i]));
    if (std::strstr(WAV_FILES[i], "gun")) {
      EXPECT_LT(all[i].pcm.size(), 0.4 * 44100) << WAV_FILES[i];
    }
  }
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j) {
      // Correlation of the two waveforms over their common length.
      size_t n = std::min(all[i].pcm.size(), all[j].pcm.size());
      double xy = 0, xx = 0, yy = 0;
      for (size_t k = 0; k < n; ++k) {
        double x = all[i].pcm[k], y = all[j].pcm[k];
        xy += x * y, xx += x * x, yy += y * y;
      }
      EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy + 1), 0.9) << WAV_FILES[i] << " and " << WAV_FILES[j] << " sound alike";
    }
}

TEST(AssetSounds, EverySoundRisesFromAndDiesIntoSilenceWithNothingCutOff) {
  std::vector<const char*> all = WAV_FILES;
  all.insert(all.end(), MP3_FILES.begin(), MP3_FILES.end());
  for (const char* rel : all) {
    const std::vector<float> sound = decode_sound(dist_path(rel));
    ASSERT_FALSE(sound.empty()) << rel << " cannot be decoded";
    EXPECT_EQ(step_in(sound), "") << rel;
    double peak = 0;
    for (float v : sound) peak = std::max(peak, double(std::fabs(v)));
    EXPECT_LE(peak * 32767, MINUS_3_DBFS) << rel;
  }
}

}  // namespace
