// The pictures in the run folder: the TGA subset the game's loader reads, the sizes of
// the boxes they are drawn in, transparency where sprites end, and panels that leave the
// places of the printed text free.
#include "asset_files.h"
#include "craft/hud_layout.h"
#include "media/asset_names.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct Tga {
  int width = 0, height = 0, depth = 0;
  std::vector<uint8_t> rgba;  // top row first, straight alpha
  float alpha(int x, int y) const { return rgba[(size_t(y) * width + x) * 4 + 3] / 255.0f; }
  float luminance(int x, int y) const {
    const uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
    return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255.0f * p[3] / 255.0f;
  }
};

// Checks the header as the game's loader needs it and decodes the pixels.
::testing::AssertionResult read_tga(const std::string& rel, Tga& out) {
  std::vector<uint8_t> b = read_bytes(dist_path(rel));
  if (b.size() < 18) return ::testing::AssertionFailure() << rel << ": missing or shorter than a header";
  if (b[0] != 0) return ::testing::AssertionFailure() << rel << ": has an image ID, the loader would read it as pixels";
  if (b[1] != 0 || (b[2] != 2 && b[2] != 3)) return ::testing::AssertionFailure() << rel << ": not uncompressed";
  out.width = b[12] | b[13] << 8;
  out.height = b[14] | b[15] << 8;
  out.depth = b[16];
  if (b[17] & 0x20) return ::testing::AssertionFailure() << rel << ": stored top-down, would show upside down";
  if (out.depth != 32 && out.depth != 8) return ::testing::AssertionFailure() << rel << ": depth " << out.depth;
  if ((out.depth == 8) != (b[2] == 3)) return ::testing::AssertionFailure() << rel << ": depth and type disagree";
  size_t bpp = out.depth / 8, n = size_t(out.width) * out.height;
  if (b.size() != 18 + n * bpp) return ::testing::AssertionFailure() << rel << ": pixel block of wrong length";
  out.rgba.assign(n * 4, 255);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* src = &b[18 + (size_t(out.height - 1 - y) * out.width + x) * bpp];  // bottom row first
      uint8_t* dst = &out.rgba[(size_t(y) * out.width + x) * 4];
      if (bpp == 4) {
        dst[0] = src[2], dst[1] = src[1], dst[2] = src[0], dst[3] = src[3];
      } else {
        dst[3] = src[0];
      }
    }
  return ::testing::AssertionSuccess();
}

bool power_of_two(int n) { return n >= 2 && n <= 512 && (n & (n - 1)) == 0; }

TEST(AssetPictures, EveryPictureIsALoadableTgaOfItsBoxSize) {
  for (const PictureFile& f : PICTURE_FILES) {
    Tga t;
    ASSERT_TRUE(read_tga(f.path, t));
    EXPECT_TRUE(power_of_two(t.width) && power_of_two(t.height)) << f.path;
    EXPECT_EQ(t.width, f.width) << f.path;
    EXPECT_EQ(t.height, f.height) << f.path;
  }
}

TEST(AssetPictures, PicturesAreNotBlankAndSpritesEndInTransparency) {
  for (const PictureFile& f : PICTURE_FILES) {
    Tga t;
    ASSERT_TRUE(read_tga(f.path, t));
    int visible = 0;
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) visible += t.alpha(x, y) > 0.1f;
    EXPECT_GT(visible, t.width * t.height / 20) << f.path << " shows almost nothing";
  }
  // Ships and rocks are drawn as quads over the stars: their corners must be see-through.
  for (const char* rel : {FIGHTER_PICTURES[0], FIGHTER_PICTURES[1], FIGHTER_PICTURES[2], GHARN_PICTURE,
                          ROCK_SMALL_PICTURE, ROCK_LARGE_PICTURE, ROCK_MEDIUM_PICTURE}) {
    Tga t;
    ASSERT_TRUE(read_tga(rel, t));
    for (int cy : {0, t.height - 1})
      for (int cx : {0, t.width - 1}) EXPECT_EQ(t.alpha(cx, cy), 0.0f) << rel << " corner " << cx << "," << cy;
    EXPECT_GT(t.alpha(t.width / 2, t.height / 2), 0.9f) << rel << " centre";
  }
}

// A box of a picture that must stay dark (free of lettering) and, where given, opaque.
struct FreeBox {
  const char* what;
  double x0, y0, x1, y1;  // screen units, origin bottom left
};

void expect_dark(const Tga& t, const char* rel, double left, double bottom, double w_units, double h_units,
                 const FreeBox& box, float max_luminance) {
  int bright = 0;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      double sx = left + (x + 0.5) / t.width * w_units, sy = bottom + (t.height - y - 0.5) / t.height * h_units;
      if (sx >= box.x0 && sx <= box.x1 && sy >= box.y0 && sy <= box.y1 && t.luminance(x, y) > max_luminance) ++bright;
    }
  EXPECT_EQ(bright, 0) << rel << ": lettering or bright art under the " << box.what;
}

TEST(AssetPictures, HudFrameKeepsDarkWindowsUnderEveryReadout) {
  Tga t;
  ASSERT_TRUE(read_tga(HUD_PICTURE, t));
  // Text boxes where the game prints: from the baseline down by the descent and up by the
  // font's height, as wide as the longest value.
  struct Readout {
    const char* what;
    HudPoint at;
    double width, below, above;
  };
  const Readout readouts[] = {
      {"score", HUD_SCORE_AT, 0.11, 0.003, 0.02},
      {"gun line 1", HUD_GUN_LINE_1_AT, 0.08, 0.002, 0.015},
      {"gun line 2", HUD_GUN_LINE_2_AT, 0.08, 0.002, 0.013},
      {"missile line", HUD_MISSILES_AT, 0.08, 0.002, 0.015},
      {"energy value", HUD_ENERGY_AT, 0.031, 0.002, 0.014},
      {"front shield", HUD_SHIELD_AT[0], 0.03, 0.002, 0.013},
      {"rear shield", HUD_SHIELD_AT[1], 0.03, 0.002, 0.013},
      {"left shield", HUD_SHIELD_AT[2], 0.03, 0.002, 0.013},
      {"right shield", HUD_SHIELD_AT[3], 0.03, 0.002, 0.013},
      {"damage line", HUD_DAMAGE_AT, 0.1, 0.002, 0.015},
  };
  for (const Readout& r : readouts) {
    const FreeBox box{r.what, r.at.x, r.at.y - r.below, r.at.x + r.width, r.at.y + r.above};
    expect_dark(t, HUD_PICTURE, HUD_FRAME_LEFT, 0.0, HUD_FRAME_RIGHT - HUD_FRAME_LEFT, 1.0, box, 0.2f);
  }
  // The frame is an opaque panel: no star shows through between its windows.
  int holes = 0;
  for (int y = 16; y < t.height - 16; ++y)
    for (int x = 8; x < t.width; ++x) holes += t.alpha(x, y) < 0.99f;
  EXPECT_EQ(holes, 0);
}

TEST(AssetPictures, HighscorePanelLeavesTheRowsFree) {
  Tga t;
  ASSERT_TRUE(read_tga(HIGHSCORE_PANEL_PICTURE, t));
  // Rows at baselines 0.52 down to 0.34, columns from x 0.30 to past the score at 0.68.
  const FreeBox rows{"highscore rows", 0.30, 0.336, 0.80, 0.54};
  expect_dark(t, HIGHSCORE_PANEL_PICTURE, 0.18, 0.22, 0.64, 0.43, rows, 0.3f);
}

TEST(AssetPictures, LauncherBannerAndIcon) {
  std::vector<uint8_t> jpg = read_bytes(dist_path("vya_banner.jpg"));
  ASSERT_GT(jpg.size(), 4u);
  ASSERT_EQ(jpg[0], 0xFF);
  ASSERT_EQ(jpg[1], 0xD8);
  int w = 0, h = 0;
  for (size_t i = 2; i + 9 < jpg.size();) {  // walk the markers to the frame header
    if (jpg[i] != 0xFF) break;
    uint8_t m = jpg[i + 1];
    size_t len = jpg[i + 2] << 8 | jpg[i + 3];
    if (m >= 0xC0 && m <= 0xC2) {
      h = jpg[i + 5] << 8 | jpg[i + 6];
      w = jpg[i + 7] << 8 | jpg[i + 8];
      break;
    }
    i += 2 + len;
  }
  EXPECT_EQ(w, 355);
  EXPECT_EQ(h, 65);
  std::vector<uint8_t> png = read_bytes(dist_path("vya_icon.png"));
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  int iw = png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19];
  int ih = png[20] << 24 | png[21] << 16 | png[22] << 8 | png[23];
  EXPECT_EQ(iw, ih);
  EXPECT_GE(iw, 32);
  // The desktop's icon theme: the same icon at the sizes its folders name.
  for (int size : {64, 128, 256}) {
    const std::string side = std::to_string(size);
    png = read_bytes(dist_path("icons/hicolor/" + side + "x" + side + "/apps/vya.png"));
    ASSERT_GT(png.size(), 24u) << size;
    EXPECT_EQ(png[16] << 24 | png[17] << 16 | png[18] << 8 | png[19], size);
    EXPECT_EQ(png[20] << 24 | png[21] << 16 | png[22] << 8 | png[23], size);
  }
}

}  // namespace
