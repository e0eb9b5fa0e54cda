/*
 * Checks loading scenes by name, at once or in the background, and keeping objects across loads.
 * Scenes are registered as builder functions in SetUp; a load only makes a request, and the switch
 * happens while frames run, so each test steps the engine before looking at the active scene.
 * Marker components report when they woke and when they were destroyed.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/object/Component.h"
#include "engine/scene/Scene.h"
#include "tests/engine/EngineFixture.h"

namespace {

using enginetest::EngineTest;

// Notes whether the rest of its scene existed when it woke.
class Marker : public eng::Component {
  ENG_COMPONENT(Marker)
 public:
  bool sawSibling = false;
  // Null means the destruction is not counted. The int belongs to the test and must outlive the
  // marker.
  int* destroyed = nullptr;
  // Menu creates Second after First, so this is true only if waking waits until the builder has
  // finished.
  void Awake() override { sawSibling = eng::SceneManager::GetActiveScene()->FindRoot("Second") != nullptr; }
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
  }
};

class SceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    eng::SceneManager::Register("Menu", [](eng::Scene&) {
      eng::GameObject::Create("First")->AddComponent<Marker>();
      eng::GameObject::Create("Second");
    });
    eng::SceneManager::Register("Battle", [](eng::Scene&) { eng::GameObject::Create("Field"); });
  }
  static eng::Scene* Active() { return eng::SceneManager::GetActiveScene(); }
  static void Frames(int n) { eng::Engine::Get().RunFrames(n); }
};

TEST_F(SceneTest, LoadReplacesTheActiveSceneAtTheEndOfTheFrame) {
  eng::SceneManager::LoadScene("Menu");
  // The request alone changes nothing; the old scene stays active until a frame has run.
  EXPECT_NE(Active()->name(), "Menu");
  Frames(1);
  ASSERT_EQ(Active()->name(), "Menu");
  auto* first = Active()->FindRoot("First");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->GetComponent<Marker>()->sawSibling) << "a scene wakes once it is wholly built";

  int destroyed = 0;
  first->GetComponent<Marker>()->destroyed = &destroyed;
  // The handle turns false once the object is destroyed, while the raw pointer first would dangle
  // after the next load.
  eng::Handle<eng::GameObject> h(first);
  eng::SceneManager::LoadScene("Battle");
  Frames(1);
  EXPECT_EQ(Active()->name(), "Battle");
  EXPECT_FALSE(h);
  EXPECT_EQ(destroyed, 1);
  EXPECT_NE(Active()->FindRoot("Field"), nullptr);
  // Battle builds a single root, so a count of one shows that nothing of Menu was left behind.
  EXPECT_EQ(Active()->roots().size(), 1u);
}

TEST_F(SceneTest, AnUnknownSceneIsReportedAndTheCurrentOneStays) {
  eng::SceneManager::LoadScene("Menu");
  Frames(1);
  eng::LogCapture cap;
  eng::SceneManager::LoadScene("NoSuchScene");
  // A load takes effect during a frame, so one must run before the scene can be said to have
  // stayed.
  Frames(1);
  EXPECT_EQ(Active()->name(), "Menu");
  EXPECT_NE(Active()->FindRoot("First"), nullptr);
  EXPECT_TRUE(cap.Contains("NoSuchScene", eng::LogLevel::Error));
  EXPECT_TRUE(eng::SceneManager::IsRegistered("Menu"));
  EXPECT_FALSE(eng::SceneManager::IsRegistered("NoSuchScene"));
}

TEST_F(SceneTest, DontDestroyOnLoadKeepsTheWholeRootAcrossLoads) {
  eng::SceneManager::LoadScene("Menu");
  Frames(1);
  auto* keeper = eng::GameObject::Create("Keeper");
  auto* child = eng::GameObject::Create("Child", keeper);
  // The marker sits on the child, so its count also shows that objects below the kept root
  // survive.
  auto* marker = child->AddComponent<Marker>();
  int destroyed = 0;
  marker->destroyed = &destroyed;
  eng::DontDestroyOnLoad(child);  // the root moves with it
  EXPECT_EQ(keeper->scene(), eng::SceneManager::DontDestroyScene());
  eng::Handle<eng::GameObject> h(keeper);

  eng::SceneManager::LoadScene("Battle");
  Frames(1);
  eng::SceneManager::LoadScene("Menu");
  Frames(1);
  EXPECT_TRUE(h);
  EXPECT_EQ(destroyed, 0);
  EXPECT_EQ(keeper->Find("Child"), child);
  // The kept root belongs to the separate DontDestroy scene, so a search of the active scene does
  // not find it.
  EXPECT_EQ(Active()->FindRoot("Keeper"), nullptr);
  EXPECT_EQ(eng::SceneManager::DontDestroyScene()->FindRoot("Keeper"), keeper);
  // Still updated and findable like any object.
  EXPECT_EQ(keeper->GetComponentInChildren<Marker>(), marker);
  // Gone only when destroyed by name (and before `destroyed` goes out of scope).
  eng::DestroyImmediate(keeper);
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(h);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  eng::SceneManager::LoadScene("Menu");
  Frames(1);
  auto op = eng::SceneManager::LoadSceneAsync("Battle");
  // Must be cleared before frames run, or the load could finish and switch scenes.
  op->allowSceneActivation = false;
  float last = op->progress();
  EXPECT_EQ(last, 0);
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    // Progress may stand still but must not go back.
    EXPECT_GE(op->progress(), last);
    last = op->progress();
  }
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  // The first 30 frames were enough to reach 0.9; the further 100 show that it holds there and
  // does not creep on.
  Frames(100);
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(Active()->name(), "Menu") << "the old scene runs on while the new one waits";

  op->allowSceneActivation = true;
  EXPECT_TRUE(eng::Engine::Get().RunUntil([&] { return op->isDone(); }, 5));
  EXPECT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(Active()->name(), "Battle");
  EXPECT_NE(Active()->FindRoot("Field"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadAllowedFromTheStartTakesSeveralFrames) {
  // allowSceneActivation is left at its default, which lets the scene switch without further
  // action.
  auto op = eng::SceneManager::LoadSceneAsync("Battle");
  Frames(1);
  EXPECT_FALSE(op->isDone());
  EXPECT_GT(op->progress(), 0);
  // Strictly between 0 and 0.9 after one frame: loading has begun but needs more frames.
  EXPECT_LT(op->progress(), 0.9f);
  EXPECT_TRUE(eng::Engine::Get().RunUntil([&] { return op->isDone(); }, 20));
  EXPECT_EQ(Active()->name(), "Battle");
}

}  // namespace
