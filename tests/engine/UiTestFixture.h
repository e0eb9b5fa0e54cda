#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/EngineFixture.h"

namespace uitest {

// A headless engine with a resource root of its own: the build's pictures, fonts, texts and
// sounds, plus the layout files a test writes.
class UiTest : public enginetest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root_ = SharedRoot();
    eng::Resources::SetRoot(root_.string());
    eng::Input::Reset();
  }

  void Write(const std::string& path, const nlohmann::json& j) {
    auto file = root_ / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << j.dump(1);
  }

  // A root canvas at the reference size (one reference pixel per screen pixel).
  eng::GameObject* MakeCanvas(const std::string& name = "Canvas") {
    eng::GameObject* go = eng::GameObject::Create(name);
    go->AddComponent<eng::RectTransform>();
    go->AddComponent<eng::CanvasScaler>();
    go->AddComponent<eng::Canvas>();
    return go;
  }

  void Press(eng::Vector2 p) {
    eng::Input::FeedPointerMove(p);
    eng::Input::FeedPointerButton(0, true, p);
    eng::Engine::Get().RunFrames(1);
  }
  void Release(eng::Vector2 p) {
    eng::Input::FeedPointerButton(0, false, p);
    eng::Engine::Get().RunFrames(1);
  }
  void MoveTo(eng::Vector2 p) {
    eng::Input::FeedPointerMove(p);
    eng::Engine::Get().RunFrames(1);
  }
  void Click(eng::Vector2 p) {
    Press(p);
    Release(p);
  }

  std::filesystem::path root_;

 private:
  // One copy per test program of the build's pictures, fonts, texts and sounds (the resource
  // loader refuses links that lead outside its root); removed when the program ends.
  static std::filesystem::path SharedRoot() {
    namespace fs = std::filesystem;
    static fs::path root = [] {
      std::string templ = (fs::temp_directory_path() / "td-ui-test-XXXXXX").string();
      if (!::mkdtemp(templ.data())) return fs::path();
      fs::path r = templ;
      fs::path built = fs::path(TD_TEST_BINARY_DIR) / "resources";
      for (const char* d : {"Sprite", "Font", "Text", "Sound"})
        if (fs::exists(built / d)) fs::copy(built / d, r / d, fs::copy_options::recursive);
      static fs::path toRemove = r;
      std::atexit([] {
        std::error_code ec;
        fs::remove_all(toRemove, ec);
      });
      return r;
    }();
    return root;
  }
};

}  // namespace uitest
