#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/CoreLayouts.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "tests/core/CoreFixture.h"

namespace coretest {

// The core fixture with the build's pictures, fonts, texts and sounds in its resource folder, the
// core's layouts registered, and a scene holding a canvas with the "UIScreen" and "UIPopup" parents.
class UiCoreTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    namespace fs = std::filesystem;
    fs::path built = fs::path(TD_TEST_BINARY_DIR) / "resources";
    for (const char* d : {"Sprite", "Font", "Text", "Sound"}) {
      if (!fs::exists(built / d)) continue;
      std::error_code ec;
      fs::copy(built / d, resourceDir_ / d, fs::copy_options::recursive | fs::copy_options::create_hard_links, ec);
      if (ec) fs::copy(built / d, resourceDir_ / d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    eng::SpriteCache::Clear();
    eng::Input::Reset();
    RegisterCoreLayouts();
    canvas_ = eng::GameObject::Create("UI");
    canvas_->AddComponent<eng::RectTransform>();
    canvas_->AddComponent<eng::CanvasScaler>();
    canvas_->AddComponent<eng::Canvas>();
    for (const char* n : {"UIScreen", "UIPopup"})
      eng::RectTransform::Ensure(eng::GameObject::Create(n, canvas_))->FillParent();
  }

  void Write(const std::string& path, const nlohmann::json& j) {
    auto file = resourceDir_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(1);
  }

  // The centre of an object on the screen, found by its path from the canvas.
  eng::Vector2 CentreOf(const std::string& path) {
    eng::GameObject* go = canvas_->Find(path);
    EXPECT_TRUE(go) << path;
    if (!go) return {};
    auto c = eng::RectTransform::Of(go)->GetWorldCorners();
    return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
  }
  void Press(eng::Vector2 p) {
    eng::Input::FeedPointerMove(p);
    eng::Input::FeedPointerButton(0, true, p);
    RunFrames(1);
  }
  void Release(eng::Vector2 p) {
    eng::Input::FeedPointerButton(0, false, p);
    RunFrames(1);
  }
  void MoveTo(eng::Vector2 p) {
    eng::Input::FeedPointerMove(p);
    RunFrames(1);
  }
  void Tap(const std::string& path) {
    eng::Vector2 p = CentreOf(path);
    Press(p);
    Release(p);
  }

  eng::GameObject* canvas_ = nullptr;
};

}  // namespace coretest
