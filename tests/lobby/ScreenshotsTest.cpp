// The pictures scripts/screenshots wrote: every one named in shots.json exists, is a real picture (more
// than a handful of colours), and no text on it lacked a glyph. Run by ctest after the pictures are made;
// skipped without them.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace {

namespace fs = std::filesystem;

void CheckPictures(const fs::path& dir) {
  std::ifstream in(dir / "shots.json");
  ASSERT_TRUE(in) << "no shots.json in " << dir;
  auto index = nlohmann::json::parse(in, nullptr, false);
  ASSERT_TRUE(index.is_array());
  EXPECT_GE(index.size(), 20u) << "every scene, page and popup has its picture";
  std::set<std::string> scenes;
  for (const auto& shot : index) {
    std::string file = shot.value("file", "");
    SCOPED_TRACE(file);
    scenes.insert(shot.value("scene", ""));
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load((dir / file).string().c_str(), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr) << "the picture is missing or unreadable";
    EXPECT_GE(w, 360);
    EXPECT_GE(h, 640);
    std::set<uint32_t> colours;
    for (int i = 0; i < w * h && colours.size() <= 64; i += 7) {
      const unsigned char* p = px + static_cast<size_t>(i) * 4;
      colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
    }
    stbi_image_free(px);
    EXPECT_GT(colours.size(), 16u) << "a blank or nearly blank picture";
    EXPECT_EQ(shot.value("missingGlyphs", -1), 0) << "a text on it has characters no font could draw";
  }
  for (const char* scene : {"Preload", "Login", "Game", "Main"}) EXPECT_TRUE(scenes.count(scene)) << scene;
}

TEST(Screenshots, EveryPictureIsWrittenColourfulAndDrawnWithEveryGlyph) {
  const char* dir = std::getenv("TD_SHOTS_DIR");
  if (!dir) GTEST_SKIP() << "TD_SHOTS_DIR is not set (scripts/screenshots makes the pictures)";
  for (const fs::path& sub : {fs::path(dir), fs::path(dir) / "ko"}) {
    SCOPED_TRACE(sub.string());
    CheckPictures(sub);
  }
}

}  // namespace
