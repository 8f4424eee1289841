// Effects as the sound layer plays them: mono 16-bit 44.1 kHz WAV, peaks at or below
// -1 dBFS, no click at either end, gun shots short, and no two effects alike.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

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

constexpr int MINUS_1_DBFS = 29204;  // 32767 * 10^(-1/20)
constexpr int CLICK = 330;           // 1 % of full scale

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
    EXPECT_LE(peak, MINUS_1_DBFS) << rel;
    EXPECT_GT(peak, MINUS_1_DBFS / 4) << rel << " is very quiet";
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

}  // namespace
