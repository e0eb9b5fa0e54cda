// The app going to the background reaches every active object as "OnApplicationPause".
#include <gtest/gtest.h>

#include "engine/app/Engine.h"
#include "engine/object/Component.h"
#include "engine/object/World.h"
#include "tests/engine/EngineFixture.h"

namespace {

// Records the argument of each pause notice: 1 on going to the background, 0 on coming back.
struct PauseListener : eng::Component {
  ENG_COMPONENT(PauseListener)
  std::vector<int> heard;
  bool OnMessage(std::string_view message, const eng::MessageArg& arg) override {
    // The name is tested before the argument is read, because std::get throws when the variant
    // holds something other than an int.
    if (message != "OnApplicationPause") return false;
    heard.push_back(std::get<int>(arg));
    return true;
  }
};

class AppPauseTest : public enginetest::EngineTest {};

TEST_F(AppPauseTest, PauseAndResumeReachActiveObjectsOnceEachAtTheNextFrame) {
  auto* root = eng::GameObject::Create("Root");
  auto* child = eng::GameObject::Create("Child", root)->AddComponent<PauseListener>();
  auto* kept = eng::GameObject::Create("Kept");
  // An object kept across scene loads must get the notices just as an ordinary child does.
  eng::DontDestroyOnLoad(kept);
  auto* keptListener = kept->AddComponent<PauseListener>();
  auto* hidden = eng::GameObject::Create("Hidden");
  auto* hiddenListener = hidden->AddComponent<PauseListener>();
  hidden->SetActive(false);
  eng::Engine::Get().RunFrames(1);

  eng::Engine::Get().SetApplicationPaused(true);
  eng::Engine::Get().SetApplicationPaused(true);  // no second notice for the same state
  EXPECT_TRUE(child->heard.empty());              // delivered in the next frame, not inside the call
  // The first frame delivers the pause and the second shows that it is not repeated; otherwise
  // heard would start with 1, 1.
  eng::Engine::Get().RunFrames(2);
  eng::Engine::Get().SetApplicationPaused(false);
  eng::Engine::Get().RunFrames(1);

  EXPECT_EQ(child->heard, (std::vector<int>{1, 0}));
  EXPECT_EQ(keptListener->heard, (std::vector<int>{1, 0}));
  EXPECT_TRUE(hiddenListener->heard.empty());
}

}  // namespace
