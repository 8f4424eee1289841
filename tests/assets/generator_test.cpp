// The generator writes the same files on every run, so every build ships the same assets.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// A build that links its assets from another build has no generator of its own.
bool assets_are_linked() { return fs::is_symlink(dist_path("tex")); }

std::string generator() { return std::string(VYA_DIST_DIR) + "/../assets/vya_assetgen"; }

std::vector<std::string> files_under(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::recursive_directory_iterator(root))
    if (e.is_regular_file()) out.push_back(fs::relative(e.path(), root).string());
  std::sort(out.begin(), out.end());
  return out;
}

TEST(AssetGenerator, TwoRunsWriteIdenticalFiles) {
  if (assets_are_linked()) GTEST_SKIP() << "assets linked from another build, which runs this test";
  ASSERT_TRUE(fs::exists(generator())) << generator();
  char pattern[] = "/tmp/vya_assets_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  fs::path root(pattern);
  for (const char* run : {"a", "b"}) {
    std::string cmd = generator() + " " + (root / run).string() + " > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  }
  std::vector<std::string> a = files_under(root / "a"), b = files_under(root / "b");
  EXPECT_EQ(a, b);
  EXPECT_GE(a.size(), PICTURE_FILES.size() + WAV_FILES.size() + MP3_FILES.size() + SONG_FILES.size());
  for (const std::string& f : a)
    EXPECT_TRUE(read_bytes((root / "a" / f).string()) == read_bytes((root / "b" / f).string())) << f << " differs";
  // The run folder holds exactly what the generator writes now.
  for (const std::string& f : a)
    EXPECT_TRUE(read_bytes((root / "a" / f).string()) == read_bytes(dist_path(f))) << f << " is stale in the run folder";
  fs::remove_all(root);
}

TEST(AssetGenerator, EveryNamedFileIsInTheRunFolder) {
  std::vector<std::string> all;
  for (const PictureFile& f : PICTURE_FILES) all.push_back(f.path);
  for (auto* list : {&WAV_FILES, &MP3_FILES, &SONG_FILES})
    for (const char* f : *list) all.push_back(f);
  all.push_back("vya_banner.jpg");
  all.push_back("vya_icon.png");
  for (const std::string& f : all) EXPECT_TRUE(fs::is_regular_file(dist_path(f))) << f;
}

}  // namespace
